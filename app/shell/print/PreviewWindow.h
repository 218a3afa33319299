#pragma once

#include "app/reports/PageModel.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;
class QSpinBox;

namespace shell {

// "Aperçu avant impression": the report page by page, zoomed to the page or the width, printed
// on paper or saved as a PDF file.
class TfmPreview : public QDialog
{
    Q_OBJECT
public:
    // `pdfName`: the file name offered when the report is saved as PDF.
    TfmPreview(const reports::Report &report, const QString &pdfName, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return m_preview; }
    int pageCount() const;
    void print();
    // False with a message when the file cannot be written.
    bool saveAsPdf(const QString &file);

    QAction *aFitPage, *aFitWidth, *aPrint, *aPdf, *aFirst, *aPrevious, *aNext, *aLast;
    QSpinBox *ePage;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseAndSavePdf();
    void pageShown();

    reports::Report m_report;
    QString m_pdfName;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview;
};

// The file name a report is offered under: the patient, the report's title and the day.
QString pdfFileName(const QString &patient, const QString &title, const QDate &day);

// Prints a report the way the settings ask: the preview first, or straight through the print
// dialog. Nothing when the user cancels.
void printReport(const reports::Report &report, const QString &pdfName, bool preview, QWidget *parent);

} // namespace shell
