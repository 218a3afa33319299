#pragma once

#include "app/shell/lists/Reassignment.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace shell {

// "Assistant pour la suppression": deletes a reference row that records still point to, after
// the user chose another row for them or none. Four pages: who points to it, the two options,
// the replacement, the summary.
class TfmChangeRef : public QDialog
{
    Q_OBJECT
public:
    TfmChangeRef(TF_Data &data, Reassignment::Mode mode, int key, const QString &name, QWidget *parent = nullptr);

    // Whether the row was deleted.
    bool deleted() const { return m_deleted; }

    QTableWidget *grid;
    QRadioButton *rbAssociate, *rbDelete;
    QLineEdit *edSearch;
    QListWidget *lstChoices;
    QLabel *lSummary;
    QPushButton *btPrevious, *btNext, *btFinish, *btCancel;

private:
    void next();
    void previous();
    void finish();
    void show(int page);
    int replacement() const;

    Reassignment m_reassignment;
    QString m_name;
    QStackedWidget *m_pages;
    bool m_forced = false; // no other row: deleting is the only option
    bool m_deleted = false;
};

} // namespace shell
