#pragma once

#include <QList>
#include <QPointF>

#include <array>
#include <deque>

namespace shell {

// The readings of the left/right balance: each foot's share of the load (%), the latest ones
// for the curves, bounded so that a long session keeps a fixed memory, and each foot's
// maximum, mean and minimum over every reading since the last reset.
class BalanceHistory
{
public:
    explicit BalanceHistory(int capacity = 3000);

    void add(double left, double right);
    void clear();

    struct Statistics
    {
        double max = 0, mean = 0, min = 0;
    };
    // foot 0 left, 1 right; zeros before the first reading.
    Statistics statistics(int foot) const;
    long long readings() const { return m_count; }
    // The kept readings of a foot at their reading numbers (from 1).
    QList<QPointF> curve(int foot) const;
    int capacity() const { return m_capacity; }

private:
    int m_capacity;
    std::array<std::deque<double>, 2> m_recent;
    std::array<double, 2> m_sum{}, m_max{}, m_min{};
    long long m_count = 0;
};

} // namespace shell
