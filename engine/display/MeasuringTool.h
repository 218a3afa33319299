#pragma once

#include "engine/display/MeasureItems.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace karvel {

// The "Mesures" tool window: lengths, angles, areas, pressures, zones, comments and marks
// placed on a drawn pressure image with the mouse of the program's drawing window.
class TfmToolMes : public QWidget
{
    Q_OBJECT
public:
    explicit TfmToolMes(QWidget *parent = nullptr);
    ~TfmToolMes() override;

    // The window that receives the mouse, and the drawing rectangle on it.
    void setTarget(QWidget *window);
    void setDrawingRect(const QRect &rect);

    void showTool(bool reset);
    void hideTool();
    void clearAll();
    // A click; answers the points still to give (0 when nothing is pending).
    int click(QPoint p);
    void cursorMoved(QPoint p);

    // Starts a measure, as the kind buttons and the mark list do.
    void start(MeasureKind kind, const QImage &icon = {});
    void cancel();
    void removeSelected();
    void setSideLeft(bool left);
    void setComment(const QString &text);

    const std::vector<TMesureItem> &items() const { return m_items; }
    QStringList memoryLabels() const;
    QString resultsText() const;
    QString coordinateText() const;
    int pendingPoints() const { return m_pending; }
    bool isPending() const { return m_pending > 0; }
    // What the rubber band shows on the target window, for its presentation; the result of
    // the measure being placed is brought up to date first.
    void refreshPendingResult();
    void paintRubberBand(QPainter &painter) const;

    // Measures changed (0x7F12) and the window was closed by the user (0x7F1D).
    std::function<void(int message)> notify;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setPending(bool on);
    QString resultFor(MeasureKind kind) const;
    QString labelFor(const TMesureItem &item) const;
    MeasureGrid grid() const;
    void finish();
    void changed();
    void loadMarks();

    QPointer<QWidget> m_target;
    QRect m_rect;
    MeasureKind m_kind = MeasureKind::Length;
    int m_pending = 0;
    std::array<QPoint, 3> m_slots{}; // slot i holds point i + 1
    QImage m_icon;
    QPoint m_cursor{-1, -1};
    bool m_resultStale = false;
    QString m_bandText;
    std::vector<TMesureItem> m_items;

    std::vector<QPushButton *> m_kindButtons;
    QPushButton *m_cancel;
    QPushButton *m_clear;
    QPushButton *m_clearAll;
    QPushButton *m_more;
    QRadioButton *m_left;
    QRadioButton *m_right;
    QLineEdit *m_coordinates;
    QComboBox *m_comment;
    QPlainTextEdit *m_results;
    QComboBox *m_memory;
    QListWidget *m_marks;
};

// The engine's one measuring tool; none until start-up creates it (never in posturography-plate
// mode, and not without a widget application).
TfmToolMes *measuringTool();
void createMeasuringTool();
void destroyMeasuringTool();

} // namespace karvel
