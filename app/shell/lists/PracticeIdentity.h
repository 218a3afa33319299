#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace shell {

class TF_Data;

// The practice as the reports print it: name, address, telephone, e-mail, web site and logo.
struct Practice
{
    QString name, address, phone, mail, web, logo;

    static Practice read(const TF_Data &data);
    // DbError on failure.
    void write(TF_Data &data) const;
};

// "Identification du cabinet médical": the practice's identity, written when the window closes.
class TfmCab : public QDialog
{
    Q_OBJECT
public:
    explicit TfmCab(TF_Data &data, QWidget *parent = nullptr);

    QPlainTextEdit *edNom, *edAdresse;
    QLineEdit *edTel, *edMail, *edWeb;
    QLabel *imLogo;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseLogo();
    void showLogo();

    TF_Data &m_data;
    QString m_logo;
};

} // namespace shell
