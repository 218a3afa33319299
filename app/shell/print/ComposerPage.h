#pragma once

#include "app/reports/Composition.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/print/ComposedReports.h"

#include <QMap>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;

namespace shell {

class BlockTile;
class MiniPage;

// "Rapport": the user lays out a one-page report with blocks dragged onto the six cells of a
// miniature page, keeps the layout as a template and prints it for the active measure, for each
// measure, or for superposed measures.
class ComposerPage : public MainPage
{
    Q_OBJECT
public:
    ComposerPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Rapport"); }
    bool available() const override;
    QString hint() const override;
    void entered() override;
    void showSlots() override;
    bool printable() const override;
    void print() override;

    const reports::Composition &composition() const { return m_composition; }
    reports::ReportMode mode() const { return m_mode; }
    // A drop: the block goes to the cell when the placement rule lets it.
    bool drop(int number, int cell);
    void remove(int number);
    void clear();
    void setMode(reports::ReportMode mode);
    // "Charger une image" on a cell: the first photo block not in use takes the picture.
    bool loadPhoto(int cell, const QImage &picture);
    bool saveTemplate(const QString &file);
    // False with the message when the template names a block the mode leaves out.
    bool openTemplate(const QString &file);
    void setFullScreen(int number, bool on);
    // The report of the composition for the mode; nothing when there is nothing to print.
    std::optional<reports::Report> report();

    // Opens the note editor on personal note 23 or 24.
    void editNote(int number);
    // The shape a block has, or takes when dropped.
    reports::Shape shapeOf(int number) const;
    QString measureType() const { return type(); }
    // The picture of a photo block; null for the others.
    QImage photo(int number) const;

    QAction *B_Rapport_Load, *B_Rapport_Save, *B_Rapport_Print, *B_Rapport_RAZ;
    QList<QAction *> modeButtons;
    QCheckBox *cbStrech;
    QFrame *P_NotePerso;
    QPlainTextEdit *MemoNotePerso;
    QMap<int, QCheckBox *> fullScreenBoxes;

signals:
    void compositionChanged();

private:
    QWidget *buildPanels();
    QWidget *buildNoteEditor();
    void refreshPanels();
    QString type() const;
    // Mode 2: the two measures to superpose, asked when more are loaded.
    std::optional<std::pair<int, int>> chooseTwo();
    void openTemplateDialog();
    void saveTemplateDialog();
    void choosePhoto(int cell);
    QImage surface3D(int foot);

    reports::Composition m_composition;
    ComposerExtras m_extras;
    reports::ReportMode m_mode = reports::ReportMode::Active;
    QString m_shownType;
    int m_editedNote = 0;
    QMap<int, BlockTile *> m_tiles;
    QList<QGroupBox *> m_panels;
    MiniPage *m_page;
};

} // namespace shell
