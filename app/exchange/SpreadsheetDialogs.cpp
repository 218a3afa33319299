/*
 * Lets the user tick what to export, asks for a workbook, writes the ticked items into it and
 * opens it. SpreadsheetDialog holds the common course: accept() asks for the file, exportTo()
 * collects the sheets, merges them into a new or existing workbook and writes it. The derived
 * window adds its boxes in its constructor, hides those the current measure does not offer, and
 * then calls finish(). Its sheets() turns the ticked boxes into Sheet objects, taking the figures
 * from the slots and the curves from the graph page. The check boxes are the only state shared
 * between these steps.
 */
#include "app/exchange/SpreadsheetDialogs.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/exchange/SpreadsheetSources.h"
#include "app/shell/analysis/GraphPage.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace exchange {

namespace {

QString workbookFilter() { return shell::InterfaceLanguage::text(QStringLiteral("Classeur (*.xlsx)")); }

// The hourglass while the workbook is written.
struct Hourglass
{
    // Qt stacks override cursors, so every set needs one restore; tying the pair to a scope covers
    // each return of exportTo().
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

SpreadsheetDialog::SpreadsheetDialog(const QString &objectName, const QString &title, QWidget *parent)
    : SmallDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Vous souhaitez exporter :"), this);
    layout->addWidget(heading);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    cbExist = new QCheckBox(QStringLiteral("Exporter dans un fichier existant"), this);
    cbExist->setObjectName(QStringLiteral("cbExist"));
    layout->addWidget(cbExist);
    auto *row = new QHBoxLayout;
    // Buttons join the row in the order of the calls, so the stretch added further down is what
    // parts the two selection buttons from Ok and Cancel.
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    // Select all and clear all touch the boxes offered, never the choice of the workbook.
    connect(button("B_Select", QStringLiteral("&Sélectionner tout")), &QPushButton::clicked, this, [this] {
        // A box hidden by the derived window is unticked here, not ticked. isHidden() tells the
        // boxes hidden on purpose; isVisible() would also be false for every box while the window
        // itself is not on screen.
        for (QCheckBox *b : m_boxes)
            b->setChecked(!b->isHidden());
    });
    connect(button("B_Efface", QStringLiteral("&Effacer tout")), &QPushButton::clicked, this, [this] {
        for (QCheckBox *b : m_boxes)
            b->setChecked(false);
    });
    row->addStretch();
    QPushButton *ok = button("B_OK", QStringLiteral("&Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SpreadsheetDialog::accept);
    connect(button("B_Cancel", QStringLiteral("&Annuler")), &QPushButton::clicked, this, &SpreadsheetDialog::reject);
    layout->addLayout(row);
}

// Row 0 of the grid is kept for headings and only the first heading given for a column is placed.
// Boxes fill the column downwards from row 1: the third box added to column 0 lands in row 3. A
// box hidden later keeps its cell, so the search for a free one steps over it. Each box also joins
// m_boxes, which the selection buttons, finish() and accept() walk through.
QCheckBox *SpreadsheetDialog::addBox(const char *name, const QString &caption, int column, QLabel *heading)
{
    if (heading && m_grid->itemAtPosition(0, column) == nullptr)
        m_grid->addWidget(heading, 0, column);
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    int row = 1;
    while (m_grid->itemAtPosition(row, column))
        ++row;
    m_grid->addWidget(box, row, column);
    m_boxes << box;
    return box;
}

// Call it last in a derived constructor, once every setVisible() is done: it looks at the hidden
// state as it is then, and the size is fitted to the boxes that remain.
void SpreadsheetDialog::finish()
{
    // A box not offered is never exported.
    for (QCheckBox *b : m_boxes)
        if (b->isHidden())
            b->setChecked(false);
    adjustSize();
}

bool SpreadsheetDialog::exportTo(const QString &file)
{
    // The sheets are built before the file is touched, so an export with nothing to write leaves
    // the file as it was.
    const QList<Sheet> blocks = sheets();
    if (blocks.isEmpty())
        return false;
    Hourglass hourglass;
    Workbook book;
    QString error;
    // With cbExist the whole workbook is loaded, the new blocks are added in memory and everything
    // is written back. Starting from the empty `book` after a failed read would lose what the file
    // held, hence the return.
    if (cbExist->isChecked()) {
        const auto existing = readWorkbook(file, &error);
        if (!existing) {
            ShowMessage(this, exportFailure(say("Le classeur %1 est illisible.").arg(QDir::toNativeSeparators(file))));
            return false;
        }
        book = *existing;
    }
    for (const Sheet &s : blocks)
        addBlock(book, s);
    if (!writeWorkbook(book, file, &error)) {
        ShowMessage(this, exportFailure(say("Impossible d'écrire le classeur %1.").arg(QDir::toNativeSeparators(file))));
        return false;
    }
    return true;
}

// The window closes only after a successful write. Nothing ticked, a cancelled file choice or a
// failed export returns early and leaves the boxes as they are for another try.
void SpreadsheetDialog::accept()
{
    if (std::none_of(m_boxes.cbegin(), m_boxes.cend(), [](const QCheckBox *b) { return b->isChecked(); }))
        return;
    QString file;
    if (cbExist->isChecked()) {
        file = QFileDialog::getOpenFileName(this, QString(), shell::documentsFolder(), workbookFilter());
    } else {
        file = QFileDialog::getSaveFileName(this, QString(), shell::documentsFolder(), workbookFilter());
        // A name typed without its ending gets one: "bilan" becomes "bilan.xlsx", while
        // "BILAN.XLSX" is kept. The empty name of a cancelled choice must stay empty for the test
        // below.
        if (!file.isEmpty() && !file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            file += QStringLiteral(".xlsx");
    }
    if (file.isEmpty() || !exportTo(file))
        return;
    QDialog::accept();
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

TfmXLExp::TfmXLExp(shell::PageContext &context, shell::GraphPage &graphs, QWidget *parent)
    : SpreadsheetDialog(QStringLiteral("TfmXLExp"), QStringLiteral("Exporter dans Excel"), parent)
    , m_context(context)
    , m_graphs(graphs)
{
    cbPat = addBox("cbPat", QStringLiteral("les informations concernant le patient"));
    cbAcq = addBox("cbAcq", QStringLiteral("les informations concernant l'acquisition"));
    cbParam = addBox("cbParam", QStringLiteral("les calculs"));
    cbFFT = addBox("cbFFT", QStringLiteral("les calculs FFT"));
    cbCoord = addBox("cbCoord", QStringLiteral("les coordonnées des centres de pression"));
    cbSensor = addBox("cbSensor", QStringLiteral("les données capteurs"));
    const QString type = context.display.current().type;
    const QStringList names = graphs.graphNames();
    const platform::IniFile karvel(shell::karvelIniPath());
    // The sensor setting counts only when the engine's ini file exists; otherwise the sensor box
    // is not offered.
    const spreadsheet::Offer offer =
        spreadsheet::offered(type, karvel.exists() && karvel.readBool(QStringLiteral("Main"), QStringLiteral("SaveSensor"), false),
                             int(names.size()));
    cbParam->setVisible(offer.calculations);
    cbFFT->setVisible(offer.spectra);
    cbSensor->setVisible(offer.sensors);
    // All six boxes are made even when the page lists fewer graphs, so the position in cbGraph
    // stays the graph's number, which sheets() passes to graphSeries(). For a missing graph
    // value() gives an empty caption, and offered() has already ruled that box out.
    for (int i = 0; i < 6; ++i) {
        QCheckBox *b = addBox(QStringLiteral("cbGraph%1").arg(i).toLatin1().constData(), names.value(i), 1);
        b->setVisible(offer.graphs[size_t(i)]);
        cbGraph << b;
    }
    finish();
}

// The order of the blocks here is the order of the sheets in the workbook. `measures` points into
// the slots themselves, so the pointers serve only during this call.
QList<Sheet> TfmXLExp::sheets()
{
    using namespace spreadsheet;
    shell::SlotDisplay &display = m_context.display;
    const shell::TMesures &m = display.mesures();
    // Every coupled measure of the slots, else the current one.
    QList<const shell::MeasureSlot *> measures;
    if (display.current().type == QLatin1String("C")) {
        for (int n = 1; n <= shell::TMesures::kSlots; ++n)
            if (m.slot(n).occupied() && m.slot(n).type == QLatin1String("C"))
                measures << &m.slot(n);
    } else if (display.current().occupied()) {
        measures << &m.currentSlot();
    }
    const int reference = display.switches().posturoReference;
    const shell::Units &u = m_context.units;
    // Gives one column of figures per measure. The acquisition box has no sheet of its own: when
    // ticked, its rows are put ahead of the figures in the patient and calculation columns, the
    // same way for every measure so that the rows stay level.
    const auto columns = [&](const auto &figures) {
        QList<QList<Figure>> list;
        for (const shell::MeasureSlot *s : measures)
            list << (cbAcq->isChecked() ? identification(acquisitionOf(*s)) : QList<Figure>()) + figures(*s);
        return list;
    };
    QList<Sheet> sheets;
    if (measures.isEmpty())
        return sheets;
    if (cbPat->isChecked())
        sheets << columnSheet(say("Patient"), columns([&](const shell::MeasureSlot &s) { return patientFigures(m_context.data, s, u); }));
    if (cbParam->isChecked())
        sheets << columnSheet(say("Calculs"), columns([&](const shell::MeasureSlot &s) {
                                  return calculationFigures(m_context.data, s, reference, u);
                              }));
    if (cbFFT->isChecked()) {
        QList<Spectrum> spectra;
        // A measure without a spectrum is left out, so the sheet may hold fewer blocks than there
        // are measures.
        for (const shell::MeasureSlot *s : measures)
            if (const auto spectrum = spectrumOf(*s, reference, shell::GraphSettings::read().bands))
                spectra << *spectrum;
        sheets << spectrumSheet(say("Calculs FFT"), spectra);
    }
    if (cbCoord->isChecked()) {
        QList<Track> tracks;
        for (const shell::MeasureSlot *s : measures)
            tracks << trackOf(*s, reference, u);
        sheets << coordinateSheet(say("Centres de pression"), tracks);
    }
    if (cbSensor->isChecked()) {
        QList<std::pair<QString, QString>> logs;
        for (const shell::MeasureSlot *s : measures)
            logs.append({s->name + QStringLiteral(" - ") + s->date + QStringLiteral(" - ") + s->time, sensorLog(m_context.data, *s)});
        sheets << sensorSheet(say("Données capteurs"), logs);
    }
    for (int i = 0; i < cbGraph.size(); ++i) {
        if (!cbGraph[i]->isChecked())
            continue;
        QString abscissa;
        QList<Curve> curves;
        // A series of a named chart is titled "chart - name", one without a chart by its name
        // alone. A unit that already holds a parenthesis is joined with a dash instead of going
        // through captioned().
        for (const shell::GraphPage::Series &s : m_graphs.graphSeries(i, &abscissa)) {
            const QString title = s.chart.isEmpty() ? s.name : s.chart + QStringLiteral(" - ") + s.name;
            curves.append({s.unit.contains(u'(') ? title + QStringLiteral(" - ") + s.unit : shell::Units::captioned(title, s.unit), s.points});
        }
        sheets << curveSheet(cbGraph[i]->text(), abscissa, curves);
    }
    return sheets;
}

} // namespace exchange
