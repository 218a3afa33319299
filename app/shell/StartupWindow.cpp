/*
 * Shows the outcome of the engine's start-up as four labelled lines and offers two buttons. The
 * constructor builds the form with empty labels; showEngineState() fills them and may be called
 * again, since it overwrites the texts. The buttons open nothing themselves: their clicks are
 * passed on as optionsRequested() and usersRequested() to whoever connects to them.
 */
#include "app/shell/StartupWindow.h"

#include "engine/include/karvel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

StartupWindow::StartupWindow(QWidget *parent)
    : QWidget(parent)
    , m_version(new QLabel(this))
    , m_init(new QLabel(this))
    , m_database(new QLabel(this))
    , m_home(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Soleva"));
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Moteur Karvel :"), m_version);
    layout->addRow(QStringLiteral("Démarrage du moteur :"), m_init);
    layout->addRow(QStringLiteral("Base de données :"), m_database);
    layout->addRow(QStringLiteral("Dossier de travail :"), m_home);
    // The main window will carry these in its "&Configuration" menu.
    auto *buttons = new QHBoxLayout;
    auto *options = new QPushButton(QStringLiteral("Options de configuration"), this);
    auto *users = new QPushButton(QStringLiteral("Droits d'accès"), this);
    buttons->addWidget(options);
    buttons->addWidget(users);
    buttons->addStretch();
    layout->addRow(buttons);
    connect(options, &QPushButton::clicked, this, &StartupWindow::optionsRequested);
    connect(users, &QPushButton::clicked, this, &StartupWindow::usersRequested);
    // A plain QLabel text cannot be selected; with this flag the user can copy the version, the
    // result or the paths with the mouse.
    for (QLabel *label : {m_version, m_init, m_database, m_home})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resize(560, 200);
}

void StartupWindow::showEngineState(const QString &engineVersion, int initResult,
                                    const QString &database, const QString &homeFolder)
{
    m_version->setText(engineVersion);
    // The number stays beside the text, so that codes initResultText() does not know can still be
    // told apart. The second arg() works on the output of the first, so the texts must not contain
    // a place marker such as %2.
    m_init->setText(QStringLiteral("%1 (%2)").arg(initResultText(initResult)).arg(initResult));
    m_database->setText(database);
    m_home->setText(homeFolder);
}

QString StartupWindow::initResultText(int initResult)
{
    switch (initResult) {
    case KV_INIT_OK: return QStringLiteral("prêt");
    case KV_INIT_POSTURO_LOADED: return QStringLiteral("plateau de posturologie chargé au démarrage");
    case KV_INIT_WRONG_PROCESS: return QStringLiteral("appelé depuis un autre processus");
    case KV_INIT_ALREADY_DONE: return QStringLiteral("déjà initialisé");
    case KV_INIT_EXCEPTION: return QStringLiteral("erreur au démarrage, voir _karvel.log");
    case KV_INIT_PLATE_NOT_FOUND: return QStringLiteral("plate-forme non trouvée");
    case KV_INIT_POSTURO_FAULT: return QStringLiteral("plateau de posturologie absent ou défectueux");
    default: return QStringLiteral("résultat inconnu");
    }
}
