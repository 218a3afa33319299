/*
 * Keeps simple reference tables, both from a window that lists their rows and from combo boxes
 * that offer their names. A ReferenceList describes the table, its columns and how a used row is
 * deleted, and the rest of the code works from that description, joining its column names into the
 * SQL while values are bound. In the window, the current row's key, stored in the grid, links the
 * commands to the database, and the grid is read again after each command that writes. A list with
 * address fields also writes them when the window is accepted. The combo box helpers can add an
 * unknown name and, for a list with a second field, open that same window on the new row.
 */
#include "app/shell/lists/ListEditor.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/lists/ChangeReference.h"

#include <QStyle>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace shell {

// The values are positional and must follow the member order of ReferenceList. This list has a
// second field, so its rows are told apart by name and first name together, and newRow reports a
// duplicate.
ReferenceList ReferenceList::pres()
{
    return {QStringLiteral("Correspondants"), QStringLiteral("pres"), QStringLiteral("PK_PRE"), QStringLiteral("NOM"),
            QStringLiteral("PRENOM"), QStringLiteral("Prénom"), true, Reassignment::Correspondent};
}

ReferenceList ReferenceList::path()
{
    return {QStringLiteral("Pathologies"), QStringLiteral("path"), QStringLiteral("PK_PTH"), QStringLiteral("NOM"),
            {}, {}, false, Reassignment::Pathology};
}

ReferenceList ReferenceList::prof()
{
    return {QStringLiteral("Professions"), QStringLiteral("prof"), QStringLiteral("PK_PRO"), QStringLiteral("Nom"),
            {}, {}, false, Reassignment::Profession};
}

// With no reassignment mode, deleteRow removes a row of this list directly, without counting what
// points to it.
ReferenceList ReferenceList::condAcq()
{
    return {QStringLiteral("Conditions d'acquisition"), QStringLiteral("condacq"), QStringLiteral("PK_COND"),
            QStringLiteral("NOM"), {}, {}, false, std::nullopt};
}

// Several correspondents may share a name; the key is then that of the first row the query
// returns.
std::optional<int> referenceKey(const TF_Data &data, const ReferenceList &list, const QString &name)
{
    const QList<Row> rows = data.table(list.table).select(list.nameField + QLatin1String(" = ?"), {name});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front().value(list.key).toInt();
}

// A key of zero or less, or one that finds no row, gives an empty name.
QString referenceName(const TF_Data &data, const ReferenceList &list, int key)
{
    const auto row = key > 0 ? data.table(list.table).find(key) : std::nullopt;
    return row ? row->value(list.nameField).toString() : QString();
}

void fillReferenceBox(QComboBox *box, const TF_Data &data, const ReferenceList &list)
{
    const QString text = box->currentText();
    // Clearing and refilling would otherwise signal text changes to the box's listeners, although
    // the text ends up as it began.
    box->blockSignals(true);
    box->clear();
    QStringList names;
    for (const Row &row : data.table(list.table).select({}, {}, list.nameField))
        names << row.value(list.nameField).toString();
    // Rows that differ only by their second field would give the same name several times.
    names.removeDuplicates();
    box->addItems(names);
    box->setCurrentText(text);
    box->blockSignals(false);
}

bool confirmNewReference(QWidget *parent, TF_Data &data, const ReferenceList &list, QComboBox *box,
                         const QString &question)
{
    const QString name = box->currentText().trimmed();
    // An empty box and a known name need no question, so the caller may keep them.
    if (name.isEmpty() || referenceKey(data, list, name))
        return true;
    if (!TF_Confirm::ask(parent, question + QStringLiteral(" : \"") + name + QLatin1Char('"')))
        return false;
    try {
        if (list.secondField.isEmpty()) {
            data.table(list.table).insert({{list.nameField, name}});
        } else {
            // A correspondent needs a first name, then its address in the correspondents window.
            TfmInputBox input(parent);
            // The typed name is offered as the first field and may be corrected there; an empty
            // answer gives up the addition.
            const QString answer = input.ask(list.title, list.secondLabel, true, QString(), name);
            if (answer.isEmpty())
                return false;
            // The row is written before the window opens, so cancelling that window only drops
            // address edits and the correspondent stays.
            const int key = data.table(list.table).insert({{list.nameField, answer}, {list.secondField, input.secondField()}});
            TfmListEditor editor(data, list, parent);
            editor.selectKey(key);
            editor.exec();
            // The box takes the name given in the input box, which may differ from the one first
            // typed; the refill below then keeps that text.
            box->setCurrentText(answer);
        }
    } catch (const DbError &e) {
        ShowMessage(parent, e.message());
        return false;
    }
    fillReferenceBox(box, data, list);
    return true;
}

TfmListEditor::TfmListEditor(TF_Data &data, ReferenceList list, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_list(std::move(list))
{
    setWindowTitle(m_list.title);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(m_list.title, this);
    heading->setStyleSheet(QStringLiteral("background: rgb(0,0,64); color: white; font-weight: bold; padding: 6px;"));
    layout->addWidget(heading);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Nouveau"), this, &TfmListEditor::newRow);
    bar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modifier"), this,
                   &TfmListEditor::modifyRow);
    bar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Supprimer"), this, &TfmListEditor::deleteRow);
    layout->addWidget(bar);

    auto *searchRow = new QFormLayout;
    edSearch = new QLineEdit(this);
    searchRow->addRow(QStringLiteral("Rechercher"), edSearch);
    layout->addLayout(searchRow);
    connect(edSearch, &QLineEdit::textChanged, this, &TfmListEditor::search);

    auto *body = new QHBoxLayout;
    grid = new QTableWidget(this);
    grid->setColumnCount(m_list.secondField.isEmpty() ? 1 : 2);
    grid->setHorizontalHeaderLabels(m_list.secondField.isEmpty() ? QStringList{QStringLiteral("Nom")}
                                                                  : QStringList{QStringLiteral("Nom"), m_list.secondLabel});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wheel events of a table arrive at its viewport, so the filter is set there and not on the
    // grid.
    grid->viewport()->installEventFilter(this);
    body->addWidget(grid, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QDialogButtonBox(this);
    // Only this list fills m_details; elsewhere the code tests whether it is empty to know if
    // there are address fields to handle or not.
    if (m_list.table == QLatin1String("pres")) {
        // The correspondents window edits the address of the current row in place.
        auto *form = new QFormLayout;
        const QList<QPair<QString, QString>> fields{{QStringLiteral("NOM"), QStringLiteral("Nom")},
                                                    {QStringLiteral("PRENOM"), QStringLiteral("Prénom")},
                                                    {QStringLiteral("IDENT"), QStringLiteral("Identification")},
                                                    {QStringLiteral("ADRESSE"), QStringLiteral("Adresse")},
                                                    {QStringLiteral("CP"), QStringLiteral("Code postal")},
                                                    {QStringLiteral("VILLE"), QStringLiteral("Ville")},
                                                    {QStringLiteral("TEL"), QStringLiteral("Téléphone")}};
        for (const auto &[field, label] : fields) {
            auto *edit = new QLineEdit(this);
            form->addRow(label, edit);
            // The two lists grow together: the same index gives an edit and its column, which
            // showDetail, detailEdited and done rely on.
            m_details << edit;
            m_detailFields << field;
        }
        body->addLayout(form, 1);
        buttons->addButton(QStringLiteral("Valider"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        connect(grid, &QTableWidget::currentCellChanged, this, [this] { showDetail(); });
    } else {
        buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::AcceptRole);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(m_details.isEmpty() ? 420 : 760, 480);
    SetFormFonts(this);
    // Comes last because selecting the first row fires currentCellChanged, and the address fields
    // and their connection must exist by then to be filled.
    reload();
}

// Gives nullptr for a column without an edit, so for every column in the lists without address
// fields.
QLineEdit *TfmListEditor::detail(const QString &field) const
{
    const int i = m_detailFields.indexOf(field);
    return i < 0 ? nullptr : m_details[i];
}

void TfmListEditor::reload()
{
    // The key is taken before the rows are replaced, since a row's position can change with the
    // sort order. If that key is gone, selectKey changes nothing, and the first row is taken only
    // when the grid has no current one.
    const int key = currentKey();
    const QString order = m_list.secondField.isEmpty() ? m_list.nameField : m_list.nameField + QLatin1String(", ") + m_list.secondField;
    const QList<Row> rows = m_data.table(m_list.table).select({}, {}, order);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto *name = new QTableWidgetItem(rows[r].value(m_list.nameField).toString());
        name->setData(Qt::UserRole, rows[r].value(m_list.key));
        grid->setItem(r, 0, name);
        if (!m_list.secondField.isEmpty())
            grid->setItem(r, 1, new QTableWidgetItem(rows[r].value(m_list.secondField).toString()));
    }
    selectKey(key);
    if (grid->currentRow() < 0 && grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

// 0 means no current row, as in deleteRow, which then does nothing.
int TfmListEditor::currentKey() const
{
    const QTableWidgetItem *item = grid->currentRow() >= 0 ? grid->item(grid->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Leaves the current row as it is when the key is not in the grid.
void TfmListEditor::selectKey(int key)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->data(Qt::UserRole).toInt() == key) {
            grid->setCurrentCell(r, 0);
            return;
        }
}

// The fields belong to the current row only and are emptied when it cannot be found.
void TfmListEditor::showDetail()
{
    const auto row = m_data.table(m_list.table).find(currentKey());
    for (int i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(row ? row->value(m_detailFields[i]).toString() : QString());
}

// Compares with the row as it now stands in the table, so no "modified" flag has to be kept. A
// null column reads as an empty text and equals an empty field. Without a row there is nothing to
// write, hence false.
bool TfmListEditor::detailEdited() const
{
    const auto row = m_data.table(m_list.table).find(currentKey());
    if (!row)
        return false;
    for (int i = 0; i < m_details.size(); ++i)
        if (m_details[i]->text() != row->value(m_detailFields[i]).toString())
            return true;
    return false;
}

void TfmListEditor::search(const QString &text)
{
    if (text.isEmpty())
        return;
    // Relies on reload's sort by name: the first name not below the text is the nearest match.
    // With Bernard, Dupont and Martin, "du" stops at Dupont, and "e" at Martin because no name
    // starts with it. A text beyond the last name leaves the current row alone.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text().compare(text, Qt::CaseInsensitive) >= 0) {
            grid->setCurrentCell(r, 0);
            return;
        }
}

// The values must follow the order of the question marks. For correspondents the condition becomes
// "NOM = ? AND PK_PRE <> ? AND PRENOM = ?" with name, except, second, so two people with the same
// name and different first names are both accepted. The excluded key lets modifyRow ignore the row
// being changed; newRow passes 0.
bool TfmListEditor::exists(const QString &name, const QString &second, int except) const
{
    QString condition = m_list.nameField + QLatin1String(" = ? AND ") + m_list.key + QLatin1String(" <> ?");
    QVariantList values{name, except};
    if (!m_list.secondField.isEmpty()) {
        condition += QLatin1String(" AND ") + m_list.secondField + QLatin1String(" = ?");
        values << second;
    }
    return m_data.table(m_list.table).count(condition, values) > 0;
}

bool TfmListEditor::askNames(const QString &first, const QString &second, QString *name, QString *secondName)
{
    TfmInputBox input(this);
    *name = input.ask(m_list.title, m_list.secondLabel, !m_list.secondField.isEmpty(), second, first).trimmed();
    *secondName = input.secondField().trimmed();
    // Both names are trimmed first, so a name made of spaces counts as empty and stops the caller.
    // The second name may be empty.
    return !name->isEmpty();
}

void TfmListEditor::newRow()
{
    QString name, second;
    if (!askNames({}, {}, &name, &second))
        return;
    if (exists(name, second, 0)) {
        // A duplicate is refused in every list, but only those with duplicateMessage say so here.
        if (m_list.duplicateMessage)
            ShowMessage(this, QStringLiteral("Référence existante !"));
        return;
    }
    Row row{{m_list.nameField, name}};
    if (!m_list.secondField.isEmpty())
        row.insert(m_list.secondField, second);
    const int key = m_data.table(m_list.table).insert(row);
    reload();
    selectKey(key);
}

void TfmListEditor::modifyRow()
{
    const int key = currentKey();
    const auto row = m_data.table(m_list.table).find(key);
    if (!row)
        return;
    const QString oldName = row->value(m_list.nameField).toString();
    const QString oldSecond = m_list.secondField.isEmpty() ? QString() : row->value(m_list.secondField).toString();
    QString name, second;
    // Names left unchanged end the command without a write.
    if (!askNames(oldName, oldSecond, &name, &second) || (name == oldName && second == oldSecond))
        return;
    if (exists(name, second, key)) {
        ShowMessage(this, QStringLiteral("Référence existante !"));
        return;
    }
    Row changed{{m_list.nameField, name}};
    if (!m_list.secondField.isEmpty())
        changed.insert(m_list.secondField, second);
    m_data.table(m_list.table).update(key, changed);
    // The new name may move the row; reload finds it again by key.
    reload();
}

void TfmListEditor::deleteRow()
{
    const int key = currentKey();
    if (key == 0)
        return;
    const QString name = grid->item(grid->currentRow(), 0)->text();
    if (!TF_Confirm::ask(this, InterfaceLanguage::text(QStringLiteral("Voulez-vous vraiment supprimer %1 ?")).arg(name)))
        return;
    // A row still pointed to goes through the wizard, which moves its referrers first.
    if (m_list.reassignment && Reassignment(m_data, *m_list.reassignment, key).count() > 0) {
        TfmChangeRef wizard(m_data, *m_list.reassignment, key, name, this);
        // The wizard deletes the row itself, and leaving it early keeps the row; the reload below
        // shows either result.
        wizard.exec();
    } else {
        m_data.table(m_list.table).remove(key);
    }
    reload();
    grid->setFocus();
}

void TfmListEditor::done(int result)
{
    // Both buttons, Escape and the close button pass here. Accepting writes the address fields of
    // the current row, and a database error keeps the window open with the typed text. Any other
    // result puts the stored values back before closing.
    if (!m_details.isEmpty() && detailEdited()) {
        if (result != QDialog::Accepted) {
            showDetail();
        } else {
            Row row;
            for (int i = 0; i < m_details.size(); ++i)
                row.insert(m_detailFields[i], m_details[i]->text());
            try {
                m_data.table(m_list.table).update(currentKey(), row);
            } catch (const DbError &e) {
                ShowMessage(this, e.message());
                return;
            }
        }
    }
    QDialog::done(result);
}

// Handled keys return at once; the rest go to QDialog, which needs them for Escape and Enter.
void TfmListEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2: newRow(); return;
    case Qt::Key_F3: modifyRow(); return;
    case Qt::Key_F4: deleteRow(); return;
    case Qt::Key_F6: edSearch->setFocus(); return;
    default: QDialog::keyPressEvent(event);
    }
}

bool TfmListEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid->viewport() && event->type() == QEvent::Wheel) {
        // The wheel moves the current row by one instead of scrolling, so the address fields
        // follow it. Turning down from row 4 gives 5; on the last of ten rows, 9 + 1 = 10 is
        // brought back to 9.
        const int step = static_cast<QWheelEvent *>(event)->angleDelta().y() < 0 ? 1 : -1;
        const int row = qBound(0, grid->currentRow() + step, grid->rowCount() - 1);
        if (grid->rowCount() > 0)
            grid->setCurrentCell(row, 0);
        // Returning true keeps the table from scrolling as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
