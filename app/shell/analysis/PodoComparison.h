#pragma once

#include "app/shell/dialogs/Dialogs.h"

class QTableWidget;

namespace shell {

struct PageContext;

// "Comparaison des données podologiques": for each measure of the slots its whole image (surface,
// maximum and mean pressure), and for footprints standing still each foot's fore and rear parts
// (surface, thrust, share) with the foot's surface, thrust and the weight it bears. Ctrl+C copies
// the table as text.
class TfmPodoComp : public TableWindow
{
    Q_OBJECT
public:
    TfmPodoComp(PageContext &context, QWidget *parent);

    QTableWidget *table() const { return m_table; }
    QString text() const override;
    void print();


private:
    void fill();

    PageContext &m_context;
    QTableWidget *m_table;
};

} // namespace shell
