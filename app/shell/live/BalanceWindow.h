#pragma once

#include "app/shell/live/BalanceHistory.h"

#include <QDialog>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace views {
class ChartPanel;
}

namespace shell {

struct PageContext;

// "Poussée G/D temps réel": the share of the load on each foot of a patient standing on the
// plate, read from live images every 20 ms on the user-interface thread: two gauges, the
// history of both shares and each foot's maximum, mean and minimum.
class TfmBalance : public QDialog
{
    Q_OBJECT
public:
    TfmBalance(PageContext &context, QWidget *parent);
    ~TfmBalance() override;

    void start();
    void setPaused(bool paused);
    void reset();
    // One reading of the plate, as the timer takes it.
    void sample();
    // A reading (left and right %) as the view shows it; readings without any load are skipped.
    void take(double left, double right);
    const BalanceHistory &history() const { return m_history; }
    QString statistic(int foot, int row) const;
    void print();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void stop();
    void showReadings();

    PageContext &m_context;
    BalanceHistory m_history;
    QTimer *m_timer;
    std::array<QProgressBar *, 2> m_gauges{};
    QTableWidget *m_grid;
    views::ChartPanel *m_chart;
    QPushButton *m_start, *m_pause, *m_reset, *m_print;
    bool m_running = false;
};

} // namespace shell
