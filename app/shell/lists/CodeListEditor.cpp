/*
 * Runs the browse-and-edit cycle shared by editors of coded rows: this base owns the grid, the
 * commands and the database writes, while a subclass supplies the fields through virtual calls.
 * The subclass constructor builds its fields, then calls setForm, which fills the grid and shows a
 * first row. From then on m_editing decides whether a change of row refreshes the fields, which
 * commands are enabled and whether the window may close; m_creating chooses between insert and
 * update. After a write or a deletion the grid is read again from the table.
 */
#include "app/shell/lists/CodeListEditor.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

CodeListEditor::CodeListEditor(TF_Data &data, const QString &table, const QString &codeField, const QString &title,
                               QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_table(table)
    , m_codeField(codeField)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("background: rgb(0,0,64); color: white; font-weight: bold; padding: 6px;"));
    layout->addWidget(heading);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle *s = style();
    m_new = bar->addAction(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Nouveau"), this, &CodeListEditor::newRow);
    m_modify = bar->addAction(s->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Modifier"), this,
                              &CodeListEditor::modifyRow);
    m_delete = bar->addAction(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Supprimer"), this, &CodeListEditor::deleteRow);
    bar->addSeparator();
    m_validate = bar->addAction(s->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Valider"), this,
                                [this] { validateRow(); });
    m_cancel = bar->addAction(s->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Annuler"), this,
                              &CodeListEditor::cancelRow);
    layout->addWidget(bar);
    grid = new QTableWidget(this);
    grid->setColumnCount(1);
    grid->setHorizontalHeaderLabels({QStringLiteral("Code")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMaximumWidth(220);
    // Nothing is loaded in this constructor, because showRow is pure virtual here; the first fill
    // waits for setForm. During an edit a change of current row must not overwrite what is being
    // typed.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_editing)
            showRow(m_data.table(m_table).find(currentKey()));
    });
    auto *body = new QHBoxLayout;
    body->addWidget(grid);
    layout->addLayout(body, 1);
    SetFormFonts(this);
}

void CodeListEditor::setForm(QGroupBox *form)
{
    m_form = form;
    // Index 2 is the body row, after the heading (0) and the toolbar (1). A layout item added
    // above it in the constructor would make these casts wrong.
    static_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(layout())->itemAt(2)->layout())->addWidget(form, 1);
    // The grid is filled before setEditing, which reads currentKey to enable Modify and Delete.
    reload(0);
    setEditing(false);
}

// Gives the key that reload stored in the item's UserRole, or 0 when there is no current row;
// callers treat 0 as "nothing to act on".
int CodeListEditor::currentKey() const
{
    const QTableWidgetItem *item = grid->currentRow() >= 0 ? grid->item(grid->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void CodeListEditor::selectCode(const QString &code)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == code)
            grid->setCurrentCell(r, 0);
}

void CodeListEditor::reload(int key)
{
    const QList<Row> rows = m_data.table(m_table).select({}, {}, m_codeField);
    // Signals are held during the refill so that passing rows do not reach showRow; the explicit
    // call at the end shows the final row once.
    const QSignalBlocker blocker(grid);
    grid->setRowCount(int(rows.size()));
    // The first row is the fallback when the key is not found, and -1 leaves an empty grid without
    // a current row.
    int current = rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows.size(); ++r) {
        auto *item = new QTableWidgetItem(rows[r].value(m_codeField).toString());
        const int rowKey = rows[r].value(m_data.table(m_table).key()).toInt();
        item->setData(Qt::UserRole, rowKey);
        grid->setItem(r, 0, item);
        if (rowKey == key)
            current = r;
    }
    grid->setCurrentCell(current, 0);
    showRow(m_data.table(m_table).find(currentKey()));
}

void CodeListEditor::setEditing(bool on)
{
    m_editing = on;
    grid->setEnabled(!on);
    m_form->setEnabled(on);
    for (QAction *a : {m_new, m_modify, m_delete})
        a->setEnabled(!on);
    m_modify->setEnabled(!on && currentKey() > 0);
    m_delete->setEnabled(!on && currentKey() > 0);
    m_validate->setEnabled(on);
    m_cancel->setEnabled(on);
}

void CodeListEditor::newRow()
{
    // The grid keeps its current row during a creation, which is how cancelRow can go back to it.
    m_creating = true;
    clearForm();
    setEditing(true);
}

void CodeListEditor::modifyRow()
{
    if (currentKey() == 0)
        return;
    m_creating = false;
    setEditing(true);
}

// Returns true only once the row is written. A refusal or a database error leaves m_editing set,
// so the typed fields stay available for another try.
bool CodeListEditor::validateRow()
{
    if (const QString why = refusal(); !why.isEmpty()) {
        ShowMessage(this, why);
        return false;
    }
    int key = currentKey();
    try {
        if (m_creating)
            key = m_data.table(m_table).insert(formRow());
        else
            m_data.table(m_table).update(key, formRow());
    } catch (const DbError &e) {
        ShowMessage(this, e.message()); // the edit stays open
        return false;
    }
    setEditing(false);
    // The grid is sorted by code, so a new or renamed row may land elsewhere; its key finds it
    // again.
    reload(key);
    return true;
}

void CodeListEditor::cancelRow()
{
    setEditing(false);
    // Reading the row again from the table drops whatever was typed.
    showRow(m_data.table(m_table).find(currentKey()));
}

void CodeListEditor::deleteRow()
{
    const int key = currentKey();
    if (key == 0)
        return;
    const QString code = grid->item(grid->currentRow(), 0)->text();
    if (!TF_Confirm::ask(this, InterfaceLanguage::text(QStringLiteral("Voulez-vous vraiment supprimer %1 ?")).arg(code)))
        return;
    try {
        // Virtual, so a subclass can replace the direct deletion; a DbError it lets through is
        // shown here.
        remove(key, code);
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
    // Reloads after a failure too, then setEditing turns Modify and Delete off if no row is left.
    reload(0);
    setEditing(false);
}

void CodeListEditor::remove(int key, const QString &) { m_data.table(m_table).remove(key); }

// Accept, reject, Escape and the window's close button end here, so this one test keeps the window
// open during an edit.
void CodeListEditor::done(int result)
{
    if (m_editing) {
        ShowMessage(this, kEditLock);
        return;
    }
    QDialog::done(result);
}

} // namespace shell
