#pragma once

// The main window on the real engine and the simulated plate, on the test program's own home
// folder. The engine starts once per program, so every suite shares one window.

#include "app/shell/analysis/DetailPage.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/main/ExaminationPage.h"
#include "app/shell/main/KarvelMain.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/main/MeasureType.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// With SOLEVA_SCREENSHOTS naming a folder, the screen at a step of a workflow, taken by
// ImageMagick's import (run with an argument vector) from the X display the tests run on.
void snapshot(const char *name);

// With SOLEVA_SCREENSHOTS naming a folder, one window as it draws itself, without a display.
void grabWindow(QWidget *window, const QString &name);

// Runs `until` through the event loop, at most `ms` milliseconds.
bool waitFor(const std::function<bool()> &until, int ms = 20000);

class MainWindowTest : public ::testing::Test
{
public:
    static void closeWindow();
    // The recording of storeCoupledMeasure: samples a second, and seconds.
    static constexpr int kCoupledRate = 5;
    static constexpr int kCoupledSeconds = 40;
    // The interface language of the window (a Windows language code), set before the first suite.
    static inline int s_language = 12;
    // A posturography station: the window in its mode, KARVEL.INI with these lines too.
    static inline bool s_stationMode = false;
    static inline QByteArray s_karvelExtra;
    // The plate of KARVEL.INI, simulated.
    static inline QByteArray s_plate = "[PLATE]\nInterface=USB\nNAME=ZGT48LXM\nDevice=simulator\n";

protected:
    static void SetUpTestSuite();

    shell::TfmKarvelMain &w() { return *s_window; }
    shell::TF_Data &data() { return *s_data; }
    shell::DetailPage &detail() { return *w().page<shell::DetailPage>(); }
    // A widget or action of the window by its name, as the interface catalogue knows it.
    template <class T>
    T *find(const char *name)
    {
        T *found = w().findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // A menu command of the window by its French text, in whatever language it shows.
    QAction *menuAction(const char *french);
    // Fills the patient page; `birth` as typed.
    void typePatient(const QString &name, const QString &birth, const QString &shoe, const QString &weight);
    // A new patient and its new examination, validated, without a measure yet (the measure kind
    // the examination asks for is refused).
    void newExamination(const QString &name, const QString &birth, const QString &shoe, const QString &weight);
    // Validates the patient page and returns the message shown, if any.
    QString validatePatient();
    // Presses "Acquisition" as soon as the live image runs.
    std::unique_ptr<QTimer> pressAcquisitionWhenLive();
    // A dynamic measure of the current examination, with the engine's dialogs accepted as they are.
    void acquireDynamic();
    // A new patient and examination, and a static measure taken on the simulated plate.
    void acquireStatic(const QString &patient);
    // A coupled measure of the current examination: the footprint's acquisition row again (blank
    // images, one a sample), linked to a recording of two sines (x 8 mm at 0.2 Hz, y 4 mm at
    // 1 Hz about 10 mm forwards), sampled at kCoupledRate for kCoupledSeconds. Its key.
    int storeCoupledMeasure(int norm = 0);
    // Triggers a print action and saves what the preview shows as `pdf`; the preview's page count.
    int printThroughPreview(QAction *print, const QString &pdf);
    // The program run on the test home without a window; its exit code and what it said on stderr.
    static int runProgram(const QStringList &arguments, QString *error);

    static inline shell::TF_Data *s_data = nullptr;
    static inline shell::TfmKarvelMain *s_window = nullptr;
};
