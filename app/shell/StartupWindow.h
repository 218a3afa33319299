#pragma once

#include <QWidget>

class QLabel;

// What the program shows until its main window exists: the engine's version, what the engine
// start-up answered and where the database lives.
class StartupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartupWindow(QWidget *parent = nullptr);

    void showEngineState(const QString &engineVersion, int initResult, const QString &database,
                         const QString &homeFolder);

    static QString initResultText(int initResult);

signals:
    void optionsRequested();
    void usersRequested();

private:
    QLabel *m_version;
    QLabel *m_init;
    QLabel *m_database;
    QLabel *m_home;
};
