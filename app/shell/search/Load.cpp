/*
 * Lets the user pick a patient, an examination or a measure from three linked grids, with a page
 * of details for each and an image preview for measures. Moving in a grid writes the key into the
 * shared current record, then refills the grids below it, so the selection is live while the
 * dialog is open. ShowModal therefore bookmarks the three keys, and done puts them back on cancel.
 * Refills run with the grid's signals blocked, so that they are not taken for choices of the user.
 * The preview draws through the engine and caches its frames for playback.
 */
#include "app/shell/search/Load.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/PosturoRecord.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/EngineView.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace shell {

namespace {

const QString kMax = QStringLiteral("Vous pouvez charger au maximum 4 mesures !");

// Whole rows are selected and cells cannot be edited, so a cell's column never matters to the
// handlers, which read the key from column 0.
QTableWidget *grid(const QStringList &headers, QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setColumnCount(int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The page's title in the heading colour.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setStyleSheet(QStringLiteral("background: rgb(0,0,64); color: white; font-weight: bold; padding: 4px;"));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return title;
}

} // namespace

// The patient grid over the index: 100 000 rows cost nothing until they are shown.
class PatientModel : public QAbstractTableModel
{
public:
    // The index is held by reference, not copied: it must outlive the model, and each new load of
    // it must be followed by reset.
    explicit PatientModel(const PatientIndex &index, QObject *parent)
        : QAbstractTableModel(parent)
        , m_index(index)
    {
    }
    // Views forget their current row on a model reset, without a currentRowChanged signal. Callers
    // therefore select a row again afterwards, and that selection does send the signal.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // A valid parent has no rows, which is how Qt expects a flat table to answer.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_index.size(); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const PatientIndex::Entry &e = m_index.at(index.row());
        return index.column() == 0 ? e.nom : e.prenom;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return InterfaceLanguage::text(section == 0 ? QStringLiteral("Nom") : QStringLiteral("Prénom"));
    }

private:
    const PatientIndex &m_index;
};

TfmLoad::TfmLoad(TF_Data &data, TMesures &mesures, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_mesures(mesures)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("fmLoad"));
    setWindowTitle(QStringLiteral("Chargement"));
    auto *layout = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    dbgPatient = new QTableView(this);
    m_model = new PatientModel(m_index, this);
    dbgPatient->setModel(m_model);
    dbgPatient->verticalHeader()->hide();
    dbgPatient->verticalHeader()->setDefaultSectionSize(22);
    dbgPatient->horizontalHeader()->setStretchLastSection(true);
    dbgPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPatient->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgExamen = grid({QStringLiteral("Date"), QStringLiteral(" Titre ")}, this);
    dbgMesure = grid({QStringLiteral(" Heure "), QStringLiteral(" Type "), QStringLiteral("Nb Images"), QStringLiteral("Durée"),
                      QStringLiteral("Fréquence")},
                     this);
    grids->addWidget(dbgPatient, 2);
    grids->addWidget(dbgExamen, 2);
    grids->addWidget(dbgMesure, 3);
    layout->addLayout(grids, 1);
    // Mouse, keyboard, wheel and search all move the current row, so this one connection serves
    // them together.
    connect(dbgPatient->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        patientMoved();
        showPage(0);
    });
    connect(dbgExamen, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // A move to another column of the same row changes nothing, and a row of -1 means there is
        // no current cell to read.
        if (row < 0 || row == previous)
            return;
        m_data.current().setExamination(dbgExamen->item(row, 0)->data(Qt::UserRole).toInt());
        fillMeasures();
        showPage(1);
    });
    connect(dbgMesure, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row >= 0 && row != previous)
            gridClicked(2);
    });
    // Clicks are handled besides row changes because clicking the row that is already current
    // sends no change, yet must bring its page back to the front.
    connect(dbgPatient, &QTableView::clicked, this, [this] { gridClicked(0); });
    connect(dbgExamen, &QTableWidget::cellClicked, this, [this] { gridClicked(1); });
    connect(dbgMesure, &QTableWidget::cellClicked, this, [this] { gridClicked(2); });
    connect(dbgPatient, &QTableView::doubleClicked, this, [this] { done(PatientChosen); });
    connect(dbgExamen, &QTableWidget::cellDoubleClicked, this, [this] { done(ExamenChosen); });
    connect(dbgMesure, &QTableWidget::cellDoubleClicked, this, [this] { done(MesureChosen); });
    // Wheel events arrive at a view's viewport rather than at the view, so the filter has to be
    // installed there.
    for (QAbstractItemView *v : std::initializer_list<QAbstractItemView *>{dbgPatient, dbgExamen, dbgMesure})
        v->viewport()->installEventFilter(this);

    pages = new QStackedWidget(this);
    // The order of insertion fixes the page numbers used throughout: 0 patient, 1 examination, 2
    // measure.
    pages->addWidget(buildPatientPage());
    pages->addWidget(buildExamenPage());
    pages->addWidget(buildMesurePage());
    layout->addWidget(pages);

    auto *buttons = new QHBoxLayout;
    btnDelete = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("&Supprimer"), this);
    connect(btnDelete, &QPushButton::clicked, this, &TfmLoad::removeCurrent);
    btnOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    auto *cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Annuler"), this);
    // Both accept and reject end in the virtual done, so the buttons go through the same closing
    // rules as a double click.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Playback wraps to image 1 after the last one. With 20 images it runs 19, 20, 1, and the
        // global image, number 21, is also followed by 1.
        m_image = m_image >= m_count ? 1 : m_image + 1;
        paintPreview();
    });
    resize(1000, 700);
    SetFormFonts(this);
}

TfmLoad::~TfmLoad() = default;

QWidget *TfmLoad::buildPatientPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->addRow(heading(QStringLiteral("Patient"), page));
    for (const auto &[field, label] : {std::pair{QStringLiteral("PK_PAT"), QStringLiteral("N° Dossier")},
                                       std::pair{QStringLiteral("NOM"), QStringLiteral("Nom")},
                                       std::pair{QStringLiteral("PRENOM"), QStringLiteral("Prénom")},
                                       std::pair{QStringLiteral("BIRTHDT"), QStringLiteral("Date de nais.")},
                                       std::pair{QStringLiteral("DATE_PAT"), QStringLiteral("Date de création")}}) {
        auto *value = new QLabel(page);
        form->addRow(label, value);
        // Labels are stored under their column name, so patientMoved and fillMeasures can fill
        // them straight from a row.
        m_fields.insert(field, value);
    }
    edSearchPat = new QLineEdit(page);
    edSearchPat->setPlaceholderText(QStringLiteral("Début du nom"));
    form->addRow(QStringLiteral("Nom du patient à rechercher"), edSearchPat);
    lNoMatch = new QLabel(page);
    lNoMatch->setObjectName(QStringLiteral("lNoMatch"));
    lNoMatch->setStyleSheet(QStringLiteral("color: #b00000;"));
    lNoMatch->hide();
    form->addRow(lNoMatch);
    connect(edSearchPat, &QLineEdit::textChanged, this, &TfmLoad::search);
    return page;
}

QWidget *TfmLoad::buildExamenPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->addRow(heading(QStringLiteral("Examen"), page));
    for (const auto &[field, label] : {std::pair{QStringLiteral("DATE_EXA"), QStringLiteral("Date")},
                                       std::pair{QStringLiteral("Intitule"), QStringLiteral("Titre")}}) {
        auto *value = new QLabel(page);
        form->addRow(label, value);
        m_fields.insert(field, value);
    }
    m_examNote = new QPlainTextEdit(page);
    m_examNote->setReadOnly(true);
    m_examNote->setMaximumHeight(100);
    form->addRow(QStringLiteral("Note"), m_examNote);
    return page;
}

QWidget *TfmLoad::buildMesurePage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    auto *form = new QFormLayout;
    form->addRow(heading(QStringLiteral("Mesure"), page));
    edTypeAcq = new QLineEdit(page);
    edTypeAcq->setReadOnly(true);
    form->addRow(QStringLiteral("Type de mesure"), edTypeAcq);
    m_measureNote = new QPlainTextEdit(page);
    m_measureNote->setReadOnly(true);
    m_measureNote->setMaximumHeight(80);
    form->addRow(QStringLiteral("Note"), m_measureNote);
    m_video = new QLabel(QStringLiteral("Vidéo"), page);
    m_video->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(32));
    m_video->hide();
    form->addRow(m_video);
    P_Varelo = new QWidget(page);
    auto *pv = new QFormLayout(P_Varelo);
    pv->addRow(QStringLiteral("Protocole"), lProtocole = new QLabel(P_Varelo));
    pv->addRow(lStimu = new QLabel(P_Varelo));
    P_Varelo->hide();
    form->addRow(P_Varelo);
    row->addLayout(form, 1);

    auto *previewColumn = new QVBoxLayout;
    m_previewPanel = new QWidget(page);
    m_previewPanel->setObjectName(QStringLiteral("pMesure"));
    m_previewPanel->setFixedSize(290, 280);
    m_previewPanel->setAutoFillBackground(true);
    QPalette p = m_previewPanel->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_previewPanel->setPalette(p);
    pbMes = new views::EngineView(m_previewPanel);
    pbMes->setObjectName(QStringLiteral("pbMes"));
    pbMes->setMinimumSize(10, 10);
    pbMes->drawer = [this](views::EngineView *) { paintPreview(); };
    previewColumn->addWidget(m_previewPanel);
    panDynPos = new QWidget(page);
    auto *nav = new QHBoxLayout(panDynPos);
    btnPrior = new QPushButton(style()->standardIcon(QStyle::SP_MediaSeekBackward), QString(), panDynPos);
    btnPlay = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QString(), panDynPos);
    btnPlay->setCheckable(true);
    btnNext = new QPushButton(style()->standardIcon(QStyle::SP_MediaSeekForward), QString(), panDynPos);
    nav->addWidget(btnPrior);
    nav->addWidget(btnPlay);
    nav->addWidget(btnNext);
    connect(btnPrior, &QPushButton::clicked, this, &TfmLoad::previous);
    connect(btnNext, &QPushButton::clicked, this, &TfmLoad::next);
    connect(btnPlay, &QPushButton::toggled, this, &TfmLoad::play);
    previewColumn->addWidget(panDynPos);
    row->addLayout(previewColumn);
    return page;
}

// Prepares the grids around the record that is current, then runs the dialog. The index is loaded
// before the model is reset, and the current row is set only after that, since a reset would lose
// it.
int TfmLoad::ShowModal()
{
    m_measureCount = 1;
    m_frames.clear();
    const int patient = m_data.current().patient();
    const CurrentRecord &c = m_data.current();
    // These keys are what done restores when the user cancels, so they must be taken before any
    // selection moves.
    m_bookmarks = {c.patient(), c.examination(), c.measure()};
    m_index.load(m_data.db(), c.patientCondition(), c.patientValues());
    m_model->reset();
    // With signals on, clearing the text would run search.
    edSearchPat->blockSignals(true);
    edSearchPat->clear();
    edSearchPat->blockSignals(false);
    const int row = m_index.rowOf(patient);
    if (row >= 0) {
        // The keys are copied before the row is selected, because that selection runs
        // patientMoved, which works on the shared current record.
        const int exam = c.examination(), measure = c.measure();
        dbgPatient->setCurrentIndex(m_model->index(row, 0));
        // Opening keeps the examination and measure that were current.
        if (exam)
            m_data.current().setExamination(exam);
        if (measure)
            m_data.current().setMeasure(measure);
    }
    // Fills the lower grids again, now with the restored examination and measure, and also when
    // the current patient is not in the index.
    fillExams();
    showPage(0);
    // These options belong to the engine, not to this dialog, so they reach beyond it. The
    // restoreOptions callback, when set, is called in done.
    KVConfig(KV_OPT_POSTURO_SERIES, 1);
    KVConfig(KV_OPT_GAIT_LINE, 0);
    KVConfig(KV_OPT_GAIT_PHASES, 0);
    KVSetOutilsDraw(0, 0, "", "");
    // The preview's background and lines in the practice's colours; the pages set theirs again.
    for (const auto &[slot, colour] : screenColours(settingsPath(), {0, 21, 31}))
        KVSetColor(slot, colour);
    edSearchPat->setFocus();
    return exec();
}

// Selecting the row found runs patientMoved through the grid's connection, so typing changes the
// current patient. An emptied field hides the message and leaves the selection as it is.
void TfmLoad::search(const QString &text)
{
    const int row = m_index.find(text);
    lNoMatch->setVisible(!text.isEmpty() && row < 0);
    if (text.isEmpty())
        return;
    if (row < 0) {
        // Nobody is chosen; the list shows where the name would stand.
        lNoMatch->setText(InterfaceLanguage::text(QStringLiteral("Aucun patient ne correspond")) + QStringLiteral(" : ") + text);
        const int near = m_index.nearest(text);
        if (near >= 0)
            dbgPatient->scrollTo(m_model->index(near, 0), QAbstractItemView::PositionAtTop);
        // An invalid index clears the current row, which makes patientMoved set the current
        // patient to 0 and empty the labels. A double click or Ok then cannot fall on the patient
        // chosen before.
        dbgPatient->setCurrentIndex(QModelIndex());
        return;
    }
    dbgPatient->setCurrentIndex(m_model->index(row, 0));
    dbgPatient->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
}

// Copies the grid's row into the current record. Key 0 stands for no row and blanks the labels.
void TfmLoad::patientMoved()
{
    const QModelIndex index = dbgPatient->currentIndex();
    const int key = index.isValid() ? m_index.at(index.row()).key : 0;
    // Setting the key only when it differs spares the listeners of the current record a change
    // that is none, as when ShowModal selects the patient already current.
    if (key != m_data.current().patient())
        m_data.current().setPatient(key);
    const auto patient = key ? m_data.table(QStringLiteral("patient")).find(key) : std::nullopt;
    for (const QString &field : {QStringLiteral("PK_PAT"), QStringLiteral("NOM"), QStringLiteral("PRENOM")})
        m_fields[field]->setText(patient ? patient->value(field).toString() : QString());
    for (const QString &field : {QStringLiteral("BIRTHDT"), QStringLiteral("DATE_PAT")})
        m_fields[field]->setText(patient ? patient->value(field).toDate().toString(kDate) : QString());
    fillExams();
}

// Lists the current patient's examinations, oldest first, with the key breaking ties on the same
// date.
void TfmLoad::fillExams()
{
    const int patient = m_data.current().patient();
    const QList<Row> exams = patient ? m_data.table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {patient},
                                                                                   QStringLiteral("DATE_EXA, PK_Exa"))
                                     : QList<Row>{};
    // Resizing the grid and setting its current cell would otherwise run the handler that changes
    // the current examination. As that handler stays silent, fillMeasures is called by hand at the
    // end.
    dbgExamen->blockSignals(true);
    dbgExamen->setRowCount(int(exams.size()));
    for (int r = 0; r < exams.size(); ++r) {
        auto *date = new QTableWidgetItem(exams[r].value(QStringLiteral("DATE_EXA")).toDate().toString(kDate));
        // The key travels in the user data of column 0, where the row handler reads it back.
        date->setData(Qt::UserRole, exams[r].value(QStringLiteral("PK_Exa")));
        dbgExamen->setItem(r, 0, date);
        dbgExamen->setItem(r, 1, new QTableWidgetItem(exams[r].value(QStringLiteral("Intitule")).toString()));
        if (exams[r].value(QStringLiteral("PK_Exa")).toInt() == m_data.current().examination())
            dbgExamen->setCurrentCell(r, 0);
    }
    dbgExamen->blockSignals(false);
    fillMeasures();
}

// Shows the current examination's details and lists its measures. Without an examination it blanks
// both.
void TfmLoad::fillMeasures()
{
    const int exam = m_data.current().examination();
    const auto row = exam ? m_data.table(QStringLiteral("examen")).find(exam) : std::nullopt;
    m_fields[QStringLiteral("DATE_EXA")]->setText(row ? row->value(QStringLiteral("DATE_EXA")).toDate().toString(kDate) : QString());
    m_fields[QStringLiteral("Intitule")]->setText(row ? row->value(QStringLiteral("Intitule")).toString() : QString());
    m_examNote->setPlainText(row ? row->value(QStringLiteral("Note")).toString() : QString());
    // Measures of type W are left out. The NULL test is needed because in SQL a comparison with
    // NULL is not true, so measures without a type would vanish from the list too.
    const QList<Row> measures = exam ? m_data.table(QStringLiteral("mesure")).select(
                                           QStringLiteral("FK_Exa = ? AND (Type IS NULL OR Type <> 'W')"), {exam})
                                     : QList<Row>{};
    // Signals stay blocked so that restoring the current cell does not run gridClicked, which
    // would switch to the measure page.
    dbgMesure->blockSignals(true);
    dbgMesure->setRowCount(int(measures.size()));
    for (int r = 0; r < measures.size(); ++r) {
        const Row &m = measures[r];
        auto *time = new QTableWidgetItem(m.value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss")));
        time->setData(Qt::UserRole, m.value(QStringLiteral("PK_Mes")));
        dbgMesure->setItem(r, 0, time);
        dbgMesure->setItem(r, 1, new QTableWidgetItem(m.value(QStringLiteral("Type")).toString()));
        dbgMesure->setItem(r, 2, new QTableWidgetItem(m.value(QStringLiteral("NbImage")).toString()));
        dbgMesure->setItem(r, 3, new QTableWidgetItem(QString::number(m.value(QStringLiteral("Duree")).toDouble())));
        dbgMesure->setItem(r, 4, new QTableWidgetItem(QString::number(m.value(QStringLiteral("Frequence")).toDouble())));
        // The current measure is marked again if it is in the list; its preview is not loaded
        // until the user moves to it or clicks.
        if (m.value(QStringLiteral("PK_Mes")).toInt() == m_data.current().measure())
            dbgMesure->setCurrentCell(r, 0);
    }
    dbgMesure->blockSignals(false);
    updateDelete();
}

void TfmLoad::showPage(int page)
{
    pages->setCurrentIndex(page);
    updateDelete();
}

// Ok and delete act on the level of the page on top, so they need a key at that level. On page 1 a
// chosen patient is not enough, an examination must be current. Call this after a change of page
// or key.
void TfmLoad::updateDelete()
{
    const CurrentRecord &c = m_data.current();
    const int page = pages->currentIndex();
    const bool chosen = (page == 0 ? c.patient() : page == 1 ? c.examination() : c.measure()) > 0;
    btnDelete->setEnabled(chosen);
    btnOk->setEnabled(chosen);
}

void TfmLoad::gridClicked(int which)
{
    // Playback stops first, since the timer would otherwise go on painting while another measure
    // or page is shown.
    play(false);
    if (which < 2) {
        showPage(which);
        return;
    }
    const int row = dbgMesure->currentRow();
    if (row >= 0)
        m_data.current().setMeasure(dbgMesure->item(row, 0)->data(Qt::UserRole).toInt());
    showPage(2);
    measureChosen();
}

// Loads the current measure into its page and picks the first image to show. The steps run in
// order: the key and type, the view's size, the image count, the height a coupled measure needs,
// and the painting, which relies on the others.
void TfmLoad::measureChosen()
{
    const int key = m_data.current().measure();
    const auto m = key ? m_data.table(QStringLiteral("mesure")).find(key) : std::nullopt;
    // Frames of the last measure are dropped, so the cache holds one measure's images at a time.
    m_frames.clear();
    pbMes->clearCached();
    if (!m) {
        m_key = 0;
        edTypeAcq->clear();
        P_Varelo->hide();
        m_video->hide();
        return;
    }
    // The engine knows a measure by its FK_Dat, not by the PK_Mes held in the current record. The
    // drawing calls and the cache use this key.
    m_key = m->value(QStringLiteral("FK_Dat")).toInt();
    m_type = m->value(QStringLiteral("Type")).toString();
    m_measureNote->setPlainText(m->value(QStringLiteral("Note")).toString());
    QSqlQuery plate(m_data.db());
    plate.prepare(QStringLiteral("SELECT ID_Pla FROM data WHERE ID_Acq = ?"));
    plate.addBindValue(m_key);
    // Without a matching row, or if the query fails, the platform number is 0.
    const int platform = plate.exec() && plate.next() ? plate.value(0).toInt() : 0;
    plate.finish();
    const QSize grid = m_data.plateGrid(platform);
    // The view takes the shape of the plate inside the fixed 290 by 280 panel. A grid at least
    // twice as wide as high, say 96 by 48, gets a frame of 130 by 260, other grids a square, and a
    // walkway the narrowest frame.
    if (KVGetPlateCapabilities(platform) & KV_CAP_WALKWAY)
        pbMes->setGeometry(12, 10, 86, 260);
    else if (grid.width() >= 2 * grid.height())
        pbMes->setGeometry(12, 10, 130, 260);
    else
        pbMes->setGeometry(59, 55, 170, 170);
    // At least one image is assumed, so m_image has a valid range to move in even when the engine
    // reports none.
    m_count = std::max(1, KVNbImg(m_key));
    panDynPos->setVisible(m_type != QLatin1String("S"));
    P_Varelo->setVisible(m_type == QLatin1String("C") || m_type == QLatin1String("W"));
    edTypeAcq->setText(InterfaceLanguage::text(acquisitionKind(m_type)));
    // A step plays from its first image; a recording over time opens on its global image.
    if (m_type == QLatin1String("P") || m_type == QLatin1String("T"))
        m_image = m_count + 1;
    else if (m_type == QLatin1String("S") || m_type == QLatin1String("D"))
        m_image = 1;
    else if (m_type == QLatin1String("C"))
        m_image = m_count;
    else
        return;
    // Types other than C need no height, so they start as known.
    m_heightKnown = true;
    if (m_type == QLatin1String("C")) {
        // A coupled measure needs a height before its path can be drawn; the weight follows the examination's.
        try {
            // An empty result means the height is still unknown. The function passed in opens an
            // input box, and a cancelled box gives no text.
            m_heightKnown = !completeCoupledMeasure(m_data, m_key, m->value(QStringLiteral("FK_Exa")).toInt(), [this] {
                                 TfmInputBox box(this);
                                 return box.ask(missingHeightText(), QString(), false, QString(), QString());
                             }).isEmpty();
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
            // After a database error the height counts as unknown, so paintPreview does not try to
            // draw the path.
            m_heightKnown = false;
        }
        if (!m_heightKnown)
            ShowMessage(this, missingHeightText());
    }
    m_video->setVisible(!m->value(QStringLiteral("VIDEO_LEFT")).toString().isEmpty()
                        || !m->value(QStringLiteral("VIDEO_RIGHT")).toString().isEmpty());
    // Several rows can be selected only for coupled measures, and not when the choice is loaded
    // beside another one. An unset loadsBeside callback counts as no.
    const bool multiple = m_type == QLatin1String("C") && !(loadsBeside && loadsBeside());
    dbgMesure->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    paintPreview();
}

// Shows image m_image of the current measure, from the cache if possible and from the engine if
// not. It does nothing unless the measure page is on top, so it may be called at any time, as by
// the timer or the view's drawer.
void TfmLoad::paintPreview()
{
    if (m_key <= 0 || !pages || pages->currentIndex() != 2 || m_type == QLatin1String("W"))
        return;
    // Frames once drawn by the engine are shown again from the cache while playing.
    const QString id = QStringLiteral("%1/%2/%3x%4").arg(m_key).arg(m_image).arg(pbMes->width()).arg(pbMes->height());
    const auto cached = m_frames.constFind(id);
    if (cached != m_frames.constEnd()) {
        pbMes->showCached(*cached);
        return;
    }
    // The cached picture must be dropped and the engine pointed at the view before drawing.
    pbMes->clearCached();
    pbMes->targetWhole();
    if (m_type == QLatin1String("C")) {
        // Without a height the path cannot be drawn, so the view is left cleared and nothing
        // enters the cache.
        if (!m_heightKnown)
            return;
        KVDrawCG(m_key, int16_t(m_image), 0, 0, 1.0f, KV_REF_TRIANGLE_CENTRE, KV_TRACE_TO_WINDOW);
    }
    KVDraw(m_key, int16_t(m_image), 0, 0);
    const QPixmap frame = pbMes->grab();
    // A failed grab is not stored, so the next call draws the image again.
    if (!frame.isNull())
        m_frames.insert(id, frame);
    pbMes->update();
}

// Image 1 is the lower limit. From the global image, 21 of 20, the first step back shows image 20.
void TfmLoad::previous()
{
    if (m_image > 1)
        --m_image;
    paintPreview();
}

// Steps stop at the last recorded image, so the global image is not reached from here; if it is on
// display it stays.
void TfmLoad::next()
{
    if (m_image < m_count)
        ++m_image;
    paintPreview();
}

// Called by the button and also by the code, with false, to stop. Without a measure the timer does
// not start.
void TfmLoad::play(bool on)
{
    if (on && m_key > 0)
        m_timer->start();
    else
        m_timer->stop();
    // The button is set from the timer's real state, so it springs back when playback could not
    // start. Signals are blocked because setChecked would send toggled and call this method again.
    btnPlay->blockSignals(true);
    btnPlay->setChecked(m_timer->isActive());
    btnPlay->setIcon(style()->standardIcon(m_timer->isActive() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    btnPlay->blockSignals(false);
}

// The deletion itself is left to the deleteLevel callback, which gets the page number as its
// level. Since it does not say whether anything was deleted, the index and grids are read again in
// either case.
void TfmLoad::removeCurrent()
{
    const int page = pages->currentIndex();
    CurrentRecord &c = m_data.current();
    // The record levels' own rules and questions, as on the main window's pages.
    if (deleteLevel)
        deleteLevel(page);
    // The key is read after the deletion, so it is the patient current by then.
    const int patient = c.patient();
    m_index.load(m_data.db(), c.patientCondition(), c.patientValues());
    m_model->reset();
    const int row = m_index.rowOf(patient);
    // After the reset this counts as a change of row, so patientMoved runs and the patient page
    // comes to the front. A patient no longer in the index leaves no row selected.
    if (row >= 0)
        dbgPatient->setCurrentIndex(m_model->index(row, 0));
    // Still needed when no row was selected above, because patientMoved has not refilled the grids
    // then.
    fillExams();
    updateDelete();
}

// Puts the coupled measures to load into the shared queue. From the examination page it takes
// those of the current examination in key order, from the measure page the selected rows. False
// means nothing was queued, and the dialog has to stay open.
bool TfmLoad::chooseCoupled()
{
    const int exam = m_data.current().examination();
    const int page = pages->currentIndex();
    QList<int> keys;
    if (page == 1) {
        QSqlQuery query(m_data.db());
        query.prepare(QStringLiteral("SELECT PK_Mes FROM mesure WHERE Type = 'C' AND FK_Exa = ? ORDER BY PK_Mes ASC"));
        query.addBindValue(exam);
        if (query.exec())
            while (query.next())
                keys << query.value(0).toInt();
    } else {
        const QModelIndexList rows = dbgMesure->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return false;
        for (const QModelIndex &index : rows) {
            // One selected row of another type refuses the whole selection, before the queue is
            // touched.
            if (dbgMesure->item(index.row(), 1)->text() != QLatin1String("C")) {
                ShowMessage(this, QStringLiteral("Vous ne pouvez sélectionner que plusieurs mesures ") + QStringLiteral("Couplage"));
                return false;
            }
            keys << dbgMesure->item(index.row(), 0)->data(Qt::UserRole).toInt();
        }
    }
    // Slots in use and new measures together may not exceed four: two in use and two chosen pass,
    // three in use and two chosen are refused.
    if (keys.size() + m_mesures.occupied() >= 5) {
        ShowMessage(this, kMax);
        return false;
    }
    // The queue is replaced only once the checks have passed, so a refusal keeps the earlier one.
    m_mesures.queued.clear();
    for (int key : keys)
        m_mesures.queued.append({exam, key});
    m_measureCount = int(keys.size());
    return true;
}

// Every way of closing comes through here. A choice may still be refused, in which case
// QDialog::done is not reached and the dialog stays open; a cancel restores the record that was
// current on opening.
void TfmLoad::done(int result)
{
    if (restoreOptions)
        restoreOptions();
    if (result != QDialog::Rejected) {
        const int measure = m_data.current().measure();
        const auto m = measure ? m_data.table(QStringLiteral("mesure")).find(measure) : std::nullopt;
        const bool coupled = m && m->value(QStringLiteral("Type")).toString() == QLatin1String("C");
        const bool comparison = loadsBeside && loadsBeside();
        // The choice is checked only if the current measure is coupled, and only from the
        // examination page or, outside a comparison, from the measure page. The test on
        // chooseCoupled comes last because that call changes the queue.
        if (coupled && (pages->currentIndex() == 1 || (pages->currentIndex() == 2 && !comparison)) && !chooseCoupled()) {
            m_measureCount = 1;
            return;
        }
        // A plain load frees the current slot for the new measure. A comparison keeps it, and so
        // does a slot holding a coupled measure.
        if (!comparison && m_mesures.currentSlot().type != QLatin1String("C"))
            m_mesures.EmptySlot(m_mesures.current());
        const int exam = m_data.current().examination();
        m_data.ensureBilan(exam);
    }
    play(false);
    if (result == QDialog::Rejected) {
        // The keys go back from the top level down, since an examination belongs to a patient and
        // a measure to an examination.
        CurrentRecord &c = m_data.current();
        c.setPatient(m_bookmarks[0]);
        c.setExamination(m_bookmarks[1]);
        c.setMeasure(m_bookmarks[2]);
    }
    QDialog::done(result);
}

// Over the grids the wheel moves the current row by one instead of scrolling. The move goes
// through the usual signals, so details and preview follow.
bool TfmLoad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    // A negative delta, the wheel turned towards the user, goes one row down.
    const int step = static_cast<QWheelEvent *>(event)->angleDelta().y() < 0 ? 1 : -1;
    if (watched == dbgPatient->viewport()) {
        const int row = qBound(0, dbgPatient->currentIndex().row() + step, m_index.size() - 1);
        if (m_index.size() > 0)
            dbgPatient->setCurrentIndex(m_model->index(row, 0));
    } else {
        QTableWidget *g = watched == dbgExamen->viewport() ? dbgExamen : dbgMesure;
        // The row is held inside the grid: of 3 rows, a step down from row 2 stays on 2, and with
        // no current row, -1, a step either way lands on row 0.
        if (g->rowCount() > 0)
            g->setCurrentCell(qBound(0, g->currentRow() + step, g->rowCount() - 1), 0);
    }
    // Returning true ends the event here, so the view does not scroll as well.
    return true;
}

} // namespace shell
