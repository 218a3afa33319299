#pragma once

#include "app/shell/main/Units.h"

#include <QWidget>

class QKeyEvent;

namespace shell {

class MeasurePopup;
class RecordLevels;
class SlotDisplay;
class TF_Data;
class TF_Print;
struct StartupSettings;

// What every page of the main window reaches: the data, the record levels, the measure slots on
// display and the image export of the drawings.
struct PageContext
{
    TF_Data &data;
    const StartupSettings &settings;
    bool stationMode;
    RecordLevels &levels;
    SlotDisplay &display;
    MeasurePopup &popup;
    TF_Print &print;
    QString appTitle;
    Units units; // known once the engine started
};

// One tab of the main window. The window reads its pages in order and asks the current one;
// a page owns its widgets, its tool bar and the engine's draw options it draws with.
class MainPage : public QWidget
{
    Q_OBJECT
public:
    MainPage(PageContext &context, QWidget *parent);

    // The tab's caption, in French (the interface catalogue translates it).
    virtual QString caption() const = 0;
    // False while the page has nothing to offer; the tab is greyed with `hint` as tooltip.
    virtual bool available() const { return true; }
    virtual QString hint() const { return {}; }

    // The engine started: units and plate are known.
    virtual void engineStarted() {}
    // The page becomes current: the draw options it draws with.
    virtual void entered() {}
    // Another page becomes current.
    virtual void left() {}
    // The slots changed (measure, slot or image): choose the view and its panels. By default the
    // framing of the detailed view starts again.
    virtual void showSlots();
    // Draws the current slot again.
    virtual void repaintMeasure() {}
    // Buttons and options for the current slot and record state; cheap, called for every page.
    virtual void updateButtons() {}
    // The page's printout of the current slot, asked by its print button or by the engine.
    virtual bool printable() const { return false; }
    virtual void print() {}
    // Keys of this page; true when taken.
    virtual bool keyPressed(QKeyEvent *event);
    // What the page reaches, for the windows it opens.
    PageContext &context() const { return m_context; }

    // The window's title names the current slot's measure while this page shows.
    virtual bool namesSlot() const { return true; }
    // The fore/rear shares (draw option 24) while this page shows.
    virtual bool foreRearShares() const { return true; }
    // The animation steps the current slot on this page.
    virtual bool animates() const { return false; }
    // ... every slot rather than the current one.
    virtual bool animatesAllSlots() const { return false; }
    // Measures chosen in the search dialog join those on display instead of replacing them.
    virtual bool loadsBeside() const { return false; }

signals:
    // The page asks for the search dialog (a page without a record tool bar of its own).
    void searchRequested();

protected:
    PageContext &m_context;
};

} // namespace shell
