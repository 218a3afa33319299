#pragma once

#include <QDialog>
#include <QSet>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace shell {

class TF_Data;

// The clinical-examination lists: the caption of each of the eleven parameters and its left and
// right choices (one list for the last two), as the examination page offers them.
class TfmBilan : public QDialog
{
    Q_OBJECT
public:
    explicit TfmBilan(TF_Data &data, QWidget *parent = nullptr);

    // Parameter n (1..11) becomes the one edited.
    void chooseParameter(int n);
    int parameter() const { return m_parameter; }
    // Side 1 left, 2 right; the value is asked in the input box. Side 0 of modify is the caption.
    void newValue(int side);
    void modifyValue(int side);
    void deleteValue(int side);

    // Parameters whose caption or lists changed since the window opened.
    QSet<int> changed() const { return m_changed; }

    QButtonGroup *rgParam;
    QLineEdit *edCaption;
    QListWidget *lbGauche, *lbDroite;
    QGroupBox *pnDroite;
    QLabel *lGauche;

private:
    QListWidget *list(int side) const { return side == 1 ? lbGauche : lbDroite; }
    void reloadCaptions();
    void reloadLists();
    int findRow(int side, const QString &name) const;
    // Writes a value; a name the list already holds is refused with the program's message.
    bool store(int side, int key, const QString &name);
    QString ask(const QString &value);

    TF_Data &m_data;
    int m_parameter = 1;
    QSet<int> m_changed;
};

} // namespace shell
