#pragma once

#include "app/shell/main/RecordPage.h"

#include <QHash>
#include <QSize>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace views {
class EngineView;
}

namespace shell {

class TfmMsgBox;
class TfmParamCou;

// "Acquisition": the current measure's row, new measures recorded with the plate (the live image
// and the recording drawn on the page), and the plate test.
class AcquisitionPage : public RecordPage
{
    Q_OBJECT
public:
    AcquisitionPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Acquisition"); }
    void engineStarted() override;
    void entered() override;
    void repaintMeasure() override;
    void updateButtons() override;
    bool keyPressed(QKeyEvent *event) override;

    void newRecord() override;
    void modifyRecord() override;
    Validation validateRecord() override;
    void cancelRecord() override;
    bool deleteRecord() override;

private:
    void show();
    void showHeading();
    void acquisitionChanged(bool acquiring);
    // A new measure of `kind`, loaded once stored.
    void record(int kind);
    // Several steps or passes in their own window; the measures kept are loaded once stored.
    void recordMultiple();
    // The measures of a coupled protocol, queued for the slots once stored.
    void recordProtocol();
    void test();
    void draw(views::EngineView *view);

    QLineEdit *T_Mes_Patient, *T_Mes_Examen, *T_Mes_Use, *T_Heure3, *T_NbImg, *T_Freq, *T_Dur;
    QPlainTextEdit *TM_Note3;
    views::EngineView *pbDessin1;
    QPushButton *B_Mes_Ok, *B_Mes_Cancel, *B_Pause;
    QAction *B_Mes_Test, *btLive, *btElectro, *B_BarGraph;
    QHash<int, QSize> m_grids; // sensor grids of the plates drawn, from the plate table
    TfmParamCou *fmParamCou = nullptr;
    TfmMsgBox *fmMsgBox = nullptr;
};

} // namespace shell
