#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QMenu;
class QWidget;

namespace views {
class EngineView;
}

namespace shell {

class TF_Data;
class TMesures;

// The popup of the drawings that show a measure ("PopMesure"): the drawn image copied or saved,
// and the matrices exported. Each drawing says which slot it shows.
class MeasurePopup : public QObject
{
    Q_OBJECT
public:
    MeasurePopup(TF_Data &data, TMesures &mesures, QWidget *window);

    // The popup on a drawing; `slotOf` names the slot drawn there when the menu opens.
    void attach(views::EngineView *drawing, std::function<int()> slotOf);
    // KVCopyToClipBoard, or KVSaveToFile into a file the user names, of a slot's image; a null
    // area takes the measure type's own.
    void exportImage(int slot, bool toFile, QRect area = {});

signals:
    // "Exporter les séries dans Excel": the series of the current slot's measure.
    void seriesExportRequested();

private:
    TF_Data &m_data;
    TMesures &m_mesures;
    QWidget *m_window;
    QMenu *m_menu;
    int m_slot = 1; // the slot of the drawing the menu was opened on
};

} // namespace shell
