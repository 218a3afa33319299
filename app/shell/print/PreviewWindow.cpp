/*
 * Prints a report, either straight through the print dialog or from a preview window that can also
 * save it as a PDF. printReport() chooses between the two, and both ways of printing end in the
 * same helper, which sets the paper before the dialog opens and renders after it is accepted. In
 * the window, the preview widget asks for its pages through a signal and reports each change back
 * to the page box. The PDF is written from the report itself, without the window's printer.
 */
#include "app/shell/print/PreviewWindow.h"

#include "app/shell/data/StartupSettings.h"
#include "app/reports/ReportRenderer.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "platform/HomeFolder.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

bool printThroughDialog(QPrinter &printer, const reports::Report &report, QWidget *parent)
{
    printer.setPageLayout(QPageLayout(report.paper, report.orientation, QMarginsF()));
    QPrintDialog dialog(&printer, parent);
    // False covers both a cancelled dialog and a print that could not start, with a message only
    // for the second; print() then keeps the preview open in either case.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!reports::render(report, printer)) {
        ShowMessage(parent, InterfaceLanguage::text(QStringLiteral("L'impression n'a pas pu commencer.")));
        return false;
    }
    return true;
}

} // namespace

QString pdfFileName(const QString &patient, const QString &title, const QDate &day)
{
    QStringList parts;
    // Blank parts are dropped along with their separator, so without a patient the name is just
    // the title and the day. A slash, as in A/B, becomes A_B further down, and the extension is
    // added last.
    for (const QString &p : {patient, title, day.toString(QStringLiteral("yyyy-MM-dd"))})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    QString name = parts.join(QStringLiteral(" - "));
    // Characters a file name cannot hold on any of the practice's machines.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(forbidden, QStringLiteral("_"));
    return name + QStringLiteral(".pdf");
}

TfmPreview::TfmPreview(const reports::Report &report, const QString &pdfName, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
    , m_pdfName(pdfName)
    , m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("TfmPreview"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    // The layout is set before the preview widget is given the printer, so that its pages take the
    // report's paper and orientation from the start.
    m_printer.setPageLayout(QPageLayout(report.paper, report.orientation, QMarginsF()));
    m_printer.setDocName(report.title);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) { reports::render(m_report, *printer); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &TfmPreview::pageShown);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *st = style();
    aFitPage = bar->addAction(QStringLiteral("Zoom à la page"), m_preview, &QPrintPreviewWidget::fitInView);
    aFitWidth = bar->addAction(QStringLiteral("Zoom à la largeur"), m_preview, &QPrintPreviewWidget::fitToWidth);
    bar->addSeparator();
    // The page steps need no bounds of their own: the preview widget ignores a page number below 1
    // or above its page count.
    aFirst = bar->addAction(st->standardIcon(QStyle::SP_MediaSkipBackward), QString(), this, [this] { m_preview->setCurrentPage(1); });
    aPrevious = bar->addAction(st->standardIcon(QStyle::SP_MediaSeekBackward), QString(), this,
                               [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    ePage = new QSpinBox(bar);
    ePage->setObjectName(QStringLiteral("ePage"));
    bar->addWidget(ePage);
    aNext = bar->addAction(st->standardIcon(QStyle::SP_MediaSeekForward), QString(), this,
                           [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    aLast = bar->addAction(st->standardIcon(QStyle::SP_MediaSkipForward), QString(), this, [this] { m_preview->setCurrentPage(pageCount()); });
    aFirst->setToolTip(QStringLiteral("Première page"));
    aPrevious->setToolTip(QStringLiteral("Page précédente"));
    aNext->setToolTip(QStringLiteral("Page suivante"));
    aLast->setToolTip(QStringLiteral("Dernière page"));
    aPrevious->setShortcut(QKeySequence(Qt::Key_PageUp));
    aNext->setShortcut(QKeySequence(Qt::Key_PageDown));
    aFirst->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    aLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    connect(ePage, &QSpinBox::valueChanged, m_preview, &QPrintPreviewWidget::setCurrentPage);
    bar->addSeparator();
    aPrint = bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this, &TfmPreview::print);
    aPrint->setShortcut(QKeySequence::Print);
    aPdf = bar->addAction(st->standardIcon(QStyle::SP_DriveFDIcon), QStringLiteral("Enregistrer en PDF"), this, &TfmPreview::chooseAndSavePdf);
    aPdf->setShortcut(QKeySequence::Save);
    QAction *cancel = bar->addAction(st->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Annuler"), this, &QDialog::reject);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);
}

int TfmPreview::pageCount() const { return m_preview->pageCount(); }

void TfmPreview::showEvent(QShowEvent *event)
{
    // Most of the owner's window, centred on it.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Without an owner the screen's available area serves. An area of 1000 x 800 gives a window of
    // 900 x 720 with the same centre.
    const QRect area = owner ? owner->geometry() : screen()->availableGeometry();
    QRect frame(QPoint(), QSize(area.width() * 9 / 10, area.height() * 9 / 10));
    frame.moveCenter(area.center());
    setGeometry(frame);
    InterfaceLanguage::translate(this);
    QDialog::showEvent(event);
    // Fitted after the geometry is set, since the zoom is worked out from the size of the view.
    m_preview->fitInView();
}

void TfmPreview::pageShown()
{
    // The page box drives the preview through valueChanged, so its signals are held while the
    // preview's page is copied back; otherwise setRange or setValue could send a page change in
    // return.
    const QSignalBlocker quiet(ePage);
    // A preview that has no pages yet still gives a valid range, 1 to 1.
    ePage->setRange(1, std::max(1, pageCount()));
    ePage->setValue(m_preview->currentPage());
    ePage->setSuffix(QStringLiteral(" / ") + QString::number(pageCount()));
}

void TfmPreview::print()
{
    if (printThroughDialog(m_printer, m_report, this))
        accept();
}

bool TfmPreview::saveAsPdf(const QString &file)
{
    if (reports::writePdf(m_report, file))
        return true;
    ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + file);
    return false;
}

void TfmPreview::chooseAndSavePdf()
{
    QString file = QFileDialog::getSaveFileName(this, InterfaceLanguage::text(QStringLiteral("Enregistrer en PDF")),
                                                QDir(documentsFolder()).filePath(m_pdfName), QStringLiteral("PDF (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    // The test ignores case: report.PDF stays as it is, while report becomes report.pdf.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    saveAsPdf(file);
}

void printReport(const reports::Report &report, const QString &pdfName, bool preview, QWidget *parent)
{
    if (preview) {
        TfmPreview window(report, pdfName, parent);
        window.exec();
        return;
    }
    // No page layout is set here because printThroughDialog() sets it; pdfName has no use on this
    // path.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.title);
    printThroughDialog(printer, report, parent);
}

} // namespace shell
