#pragma once

#include <QWidget>

class QToolButton;

namespace shell {

// "PB" and "PH": the low- and high-pass filters of the posturography recordings, at most one
// down. Every posturography view has them; they show the filter the slots are loaded with.
class FilterButtons : public QWidget
{
    Q_OBJECT
public:
    explicit FilterButtons(QWidget *parent);

    // Shows a KV_FILTER_ as the one in use, without asking for it.
    void display(int filter);

signals:
    // A button was pressed or released: the KV_FILTER_ asked for.
    void chosen(int filter);

private:
    QToolButton *m_low, *m_high;
};

} // namespace shell
