#pragma once

#include "app/shell/dialogs/Dialogs.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace shell {
class TF_Data;
}

namespace exchange {

// The import wizard: the exchange file to read. Everything it does is the import model's.
class TfmImport : public shell::SmallDialog
{
    Q_OBJECT
public:
    TfmImport(shell::TF_Data &data, int adultAge, const QString &videoFolder, QWidget *parent = nullptr);

    QLineEdit *SrceFile;
    QToolButton *B_Load;
    QProgressBar *progress;
    QPushButton *B_Import;
    QPushButton *B_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browse();
    void runImport();

    shell::TF_Data &m_data;
    int m_adultAge;
    QString m_videoFolder;
};

} // namespace exchange
