/*
 * Keeps the latest readings of each foot for the curves, and running sums and extremes that
 * outlive the readings dropped from the queues. Both feet share one reading count, which also
 * numbers the curve's points.
 */
#include "app/shell/live/BalanceHistory.h"

#include <algorithm>

namespace shell {

BalanceHistory::BalanceHistory(int capacity) : m_capacity(std::max(1, capacity)) {}

void BalanceHistory::add(double left, double right)
{
    const std::array<double, 2> values{left, right};
    for (size_t f = 0; f < 2; ++f) {
        m_sum[f] += values[f];
        // The first reading sets both extremes; compared with the initial 0, the minimum of
        // positive shares would stay at 0.
        m_max[f] = m_count == 0 ? values[f] : std::max(m_max[f], values[f]);
        m_min[f] = m_count == 0 ? values[f] : std::min(m_min[f], values[f]);
        m_recent[f].push_back(values[f]);
        if (int(m_recent[f].size()) > m_capacity)
            m_recent[f].pop_front();
    }
    ++m_count;
}

// Rebuilding from the capacity also restarts the numbering at 1.
void BalanceHistory::clear() { *this = BalanceHistory(m_capacity); }

BalanceHistory::Statistics BalanceHistory::statistics(int foot) const
{
    const size_t f = foot == 0 ? 0 : 1;
    if (m_count == 0)
        return {};
    return {m_max[f], m_sum[f] / double(m_count), m_min[f]};
}

QList<QPointF> BalanceHistory::curve(int foot) const
{
    const auto &recent = m_recent[foot == 0 ? 0 : 1];
    QList<QPointF> points;
    points.reserve(qsizetype(recent.size()));
    // Number of the oldest kept reading: after 3005 readings with 3000 kept, it is 6.
    const long long first = m_count - (long long)recent.size() + 1;
    for (size_t k = 0; k < recent.size(); ++k)
        points << QPointF(double(first + (long long)k), recent[k]);
    return points;
}

} // namespace shell
