#pragma once

#include <QString>

class QLineSeries;

namespace views {
class ChartPanel;
}

namespace shell::walkway {

// "Pied gauche" or "Pied droit", in the interface's language.
QString footCaption(int foot);

// The force curves of a pass, in percent of its peak force: each foot's ("Pied gauche" in red,
// "Pied droit" in green) and their sum ("Somme", purple), over a left axis from -10 to a tenth
// above the highest value. Answers the sum's series, null when the engine gives no curve (the
// chart is then empty). The walkway view and the walkway printout show the same chart.
QLineSeries *showPassForces(views::ChartPanel &chart, int key);

} // namespace shell::walkway
