#pragma once

#include "app/shell/lists/Reassignment.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace shell {

class TF_Data;

// One reference table kept by a simple list editor, and the records that point to it.
struct ReferenceList
{
    QString title;        // window title and input-box title
    QString table;
    QString key;
    QString nameField;
    QString secondField;  // correspondents: PRENOM
    QString secondLabel;
    bool duplicateMessage = false;
    // How a row still pointed to is deleted; none: directly.
    std::optional<Reassignment::Mode> reassignment;

    static ReferenceList pres();
    static ReferenceList path();
    static ReferenceList prof();
    static ReferenceList condAcq();
};

// Key of the row whose name is exactly `name`, or nothing.
std::optional<int> referenceKey(const TF_Data &data, const ReferenceList &list, const QString &name);
QString referenceName(const TF_Data &data, const ReferenceList &list, int key);
// The names in index order into an editable combo box, keeping its text.
void fillReferenceBox(QComboBox *box, const TF_Data &data, const ReferenceList &list);

// On leaving a reference box with a name that is not in the table: asks "Ajout de ..." and adds
// it. True when the box may keep the name; false when the caller restores the record's own.
bool confirmNewReference(QWidget *parent, TF_Data &data, const ReferenceList &list, QComboBox *box,
                         const QString &question);

// The simple list editors: correspondents, pathologies, professions, acquisition conditions.
class TfmListEditor : public QDialog
{
    Q_OBJECT
public:
    TfmListEditor(TF_Data &data, ReferenceList list, QWidget *parent = nullptr);

    void newRow();
    void modifyRow();
    void deleteRow();
    void search(const QString &text);
    int currentKey() const;
    void selectKey(int key);

    QLineEdit *edSearch;
    QTableWidget *grid;
    QLineEdit *detail(const QString &field) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void reload();
    void showDetail();
    bool detailEdited() const;
    bool askNames(const QString &first, const QString &second, QString *name, QString *secondName);
    bool exists(const QString &name, const QString &second, int except) const;

    TF_Data &m_data;
    ReferenceList m_list;
    QList<QLineEdit *> m_details;
    QStringList m_detailFields;
};

} // namespace shell
