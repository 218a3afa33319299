#pragma once

#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/RecordPage.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace shell {

class MeasurePopup;
class RecordLevels;
class RecordPrompts;
class SlotDisplay;
class TF_Data;
class TF_Print;
class TfmLoad;

// The main window: its pages as tabs (the record levels' first, then the analysis pages in
// their registered order), menus, the engine's start and messages, the shared record commands
// with F2..F7, the inactivity lock and the close with its backup. What a page shows is the
// page's own business.
class TfmKarvelMain : public QMainWindow
{
    Q_OBJECT
public:
    // The record pages' tabs; the analysis pages follow.
    enum RecordTab { PatientTab, ExaminationTab, AcquisitionTab };

    TfmKarvelMain(TF_Data &data, const StartupSettings &settings, bool stationMode, QWidget *parent = nullptr);
    ~TfmKarvelMain() override;

    // KVInit and what its answer means; false when the program must stop.
    bool startEngine();
    int engineStartResult() const { return m_engineResult; }
    bool acquisitionsAllowed() const;
    // The current user and the authors of the records shown, after a user was renamed.
    void showUserNames();
    // With the link to a practice program on, runs the patient commands it left in the home
    // folder; when there were some, shows the examination tab with the current measure.
    bool readExternalCommands();
    QString appTitle() const;

    int pageCount() const { return int(m_pages.size()); }
    MainPage *page(int index) const { return m_pages.value(index); }
    MainPage *currentPage() const;
    int currentIndex() const;
    // The first page of a class, and its tab.
    template <class Page>
    Page *page() const
    {
        for (MainPage *p : m_pages)
            if (auto *found = qobject_cast<Page *>(p))
                return found;
        return nullptr;
    }
    template <class Page>
    int indexOf() const
    {
        return int(m_pages.indexOf(page<Page>()));
    }
    // As a click on the tab: refused while a record is edited.
    void showPage(int index);
    RecordPage *recordPage(int level) const { return m_recordPages[level]; }

    // A shared record command on the current page's level, when its button allows it.
    void runCommand(RecordPage::Command command);
    // "Supprimer" of a level, whichever page shows (the search dialog deletes from any).
    void deleteRecord(int level);

    RecordLevels &levels() { return *m_levels; }
    SlotDisplay &display() { return *m_display; }
    TfmLoad *loadDialog() const { return fmLoad; }
    // Seconds of inactivity before the login comes back; 0 switches the lock off.
    void setInactivityDelay(int seconds);
    // The program that tests the load cells, and its one argument.
    QString testPesonProgram() const;
    QStringList testPesonArguments() const;

    // Called to switch the user after an inactivity lock; true once someone logged in.
    std::function<bool()> relogin;
    std::function<void()> showOptions;
    std::function<void()> showUsers;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The messages a linked practice program sends (through the home's local socket).
    static constexpr int kExternalRead = 32531, kExternalShow = 32535;
    // Makes the patient, and the examination and measure when they are the patient's, current
    // and shows the deepest of their tabs.
    void showRecords(int patient, int examination, int measure);
    // The patient, examination and measure levels read again after other hands changed the rows.
    void reloadRecords();

    void buildMenus();
    void validated(int level, Validation outcome);
    void search();
    void pageChanged(int index);
    void slotsRefreshed();
    void updateButtons();
    void recordStateChanged();
    void animationTicked();
    void openList(int which);
    void inactivityTick();
    void startTestPeson();
    void showAbout();
    void chooseLanguage();
    void editClinicalLists();
    void openHelp();
    void backupData();

    TF_Data &m_data;
    StartupSettings m_settings;
    bool m_stationMode;
    std::unique_ptr<RecordPrompts> m_prompts;
    std::unique_ptr<RecordLevels> m_levels;
    SlotDisplay *m_display;
    MeasurePopup *m_popup;
    std::unique_ptr<TF_Print> m_print;
    std::unique_ptr<PageContext> m_context;
    QList<MainPage *> m_pages;
    RecordPage *m_recordPages[3];
    QTabWidget *PC_PAGE;
    QList<QMenu *> m_menus;
    QAction *actTestPeson;
    QLabel *m_userLabel;
    TfmLoad *fmLoad;
    QTimer *m_inactivityTimer;
    int m_engineResult = 0;
    bool m_closing = false;
    int m_previousPage = 0;
    int m_inactivity = 0;
    int m_inactivityDelay = 0;
};

} // namespace shell
