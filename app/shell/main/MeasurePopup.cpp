/*
 * Runs the right-click menu of the measure drawings. attach() stores the slot under the click in
 * m_slot, the aboutToShow handler then enables or greys the entries, and the copy and save entries
 * pass m_slot to exportImage(), which chooses a picture area and has the engine draw into the
 * clipboard or a file. The drawings share one menu, so m_slot has to be set before it opens.
 */
#include "app/shell/main/MeasurePopup.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/Mesures.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>

namespace shell {

MeasurePopup::MeasurePopup(TF_Data &data, TMesures &mesures, QWidget *window)
    : QObject(window)
    , m_data(data)
    , m_mesures(mesures)
    , m_window(window)
    , m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("PopMesure"));
    m_menu->setToolTipsVisible(true);
    m_menu->addAction(QStringLiteral("Copier dans le presse papier"), this, [this] { exportImage(m_slot, false); });
    m_menu->addAction(QStringLiteral("Enregistrer dans un fichier"), this, [this] { exportImage(m_slot, true); });
    QAction *video = m_menu->addAction(QStringLiteral("Exporter une vidéo"));
    video->setEnabled(false);
    video->setToolTip(kNotYet);
    QAction *series = m_menu->addAction(QStringLiteral("Exporter les séries dans Excel"), this, &MeasurePopup::seriesExportRequested);
    m_menu->addAction(QStringLiteral("Exporter les matrices"), this, [this] {
        if (KVExportMatrixDyn(1) > 0)
            ShowMessage(m_window, QStringLiteral("Opération réussie...") + QStringLiteral(" (Decimal)"));
    });
    // The tooltip doubles as a marker: an action carrying kNotYet is skipped, so the video entry
    // stays disabled. The series entry is set after the loop because it follows the current slot,
    // which can differ from m_slot.
    connect(m_menu, &QMenu::aboutToShow, this, [this, series] {
        for (QAction *a : m_menu->actions())
            if (a->toolTip() != kNotYet)
                a->setEnabled(m_mesures.slot(m_slot).occupied());
        // A static footprint has no series.
        series->setEnabled(m_mesures.currentSlot().occupied() && m_mesures.currentSlot().type != QLatin1String("S"));
    });
}

void MeasurePopup::attach(views::EngineView *drawing, std::function<int()> slotOf)
{
    drawing->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(drawing, &QWidget::customContextMenuRequested, this, [this, drawing, slotOf = std::move(slotOf)](const QPoint &pos) {
        // exec() blocks until the menu closes, so the slot must be known before aboutToShow and
        // the chosen action read it.
        m_slot = slotOf();
        m_menu->exec(drawing->mapToGlobal(pos));
    });
}

void MeasurePopup::exportImage(int slot, bool toFile, QRect area)
{
    const MeasureSlot &s = m_mesures.slot(slot);
    if (!s.occupied())
        return;
    if (area.isNull()) {
        area = QRect(0, 0, 500, 500);
        if (s.type == QLatin1String("T"))
            area = QRect(0, 0, 1200, 400);
        else if (s.type == QLatin1String("P")) {
            // A 96 x 48 grid gets 800 x 400; a 48 x 48 grid keeps 500 x 500.
            const QSize grid = m_data.plateGrid(KVGetPlateMeasure());
            if (grid.width() >= 2 * grid.height())
                area = QRect(0, 0, 800, 400);
        }
    }
    // QRect::right() is left + width - 1, so adding 1 gives the outer edge: 500 for the default
    // area, not 499.
    const int right = area.right() + 1, bottom = area.bottom() + 1;
    if (!toFile) {
        KVCopyToClipBoard(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom);
        return;
    }
    const QString file = AskPictureFile(m_window);
    if (file.isEmpty())
        return;
    // Keeps the UTF-8 bytes alive while the engine reads them through constData().
    const QByteArray name = file.toUtf8();
    if (KVSaveToFile(s.key, int16_t(s.image), uint8_t(s.footRole), s.mode, area.left(), area.top(), right, bottom,
                     name.constData(), false)
        != KV_DONE)
        ShowMessage(m_window, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + file);
}

} // namespace shell
