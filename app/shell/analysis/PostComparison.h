#pragma once

#include "app/shell/dialogs/Dialogs.h"

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace shell {

struct PageContext;

// "Comparaison des données posturologiques": the posturography values of the measures in the
// slots side by side, one row each, and the quotients of their surfaces and lengths two by two
// (2/1, 4/3, 3/1, 4/2, each turned round by its button); Ctrl+C copies them as text.
class TfmPostComp : public TableWindow
{
    Q_OBJECT
public:
    TfmPostComp(PageContext &context, QWidget *parent);

    QTableWidget *values() const { return m_values; }
    QTableWidget *quotients() const { return m_quotients; }
    // Turns quotient pair i (0: 2/1, 1: 4/3, 2: 3/1, 3: 4/2) round.
    void flipQuotient(int pair);
    // The tables as tab-separated text, as Ctrl+C puts them on the clipboard.
    QString text() const override;
    void print();


private:
    void fill();
    void fillQuotients();

    PageContext &m_context;
    QTableWidget *m_values, *m_quotients;
    std::array<QPushButton *, 4> m_flips{};
    std::array<bool, 4> m_flipped{};
    // Surface and path length of each slot, for the quotients.
    std::array<std::optional<std::pair<double, double>>, 4> m_sizes{};
};

// 100 a / b, none when b is 0.
std::optional<double> percentQuotient(double a, double b);

} // namespace shell
