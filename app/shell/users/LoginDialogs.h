#pragma once

#include <QDialog>

class QLineEdit;
class QSqlQueryModel;
class QTableView;

namespace shell {

class TF_Data;

// "Droits d'accès": user name and password.
class TfmLogin : public QDialog
{
    Q_OBJECT
public:
    // `lastUser` is the key whose name the box offers (KARVEL.INI [Main] LastUser).
    TfmLogin(TF_Data &data, int lastUser, bool accountExpiry, QWidget *parent = nullptr);

    // ADMIN only when `administrator`; otherwise the last user's name, which may be changed.
    int ShowModal(bool administrator);
    // Logging in as one given user: switching the current user goes through here.
    int ShowModalFor(const QString &name);

    // The key of the user who logged in.
    int user() const { return m_user; }
    // The dialog closed because the database failed under the login; the user was told why.
    bool databaseFailed() const { return m_databaseFailed; }

    QLineEdit *eLogin;
    QLineEdit *ePassWd;

public slots:
    void accept() override;
    // Only "&Annuler" cancels; closing the window otherwise is a refused login.
    void reject() override;

private:
    int run(const QString &name, bool fixed);
    void refuse(const QString &text);

    TF_Data &m_data;
    int m_lastUser;
    bool m_accountExpiry;
    int m_user = 0;
    bool m_cancelled = false;
    bool m_databaseFailed = false;
};

// A new database's ADMIN has no password: the first start asks for one. False when the person
// cancels, which ends the start.
bool ensureAdminPassword(TF_Data &data, QWidget *parent = nullptr);

// "Utilisateurs": the list ADMIN manages.
class TfmUser : public QDialog
{
    Q_OBJECT
public:
    TfmUser(TF_Data &data, bool accountExpiry, QWidget *parent = nullptr);

    void newUser();
    void modifyUser();
    void deleteUser();
    // The nearest name at or after `text`.
    void search(const QString &text);
    int selectedUser() const;

    QLineEdit *eSearch;
    QTableView *grid;

private:
    void refresh(int selectKey);

    TF_Data &m_data;
    bool m_accountExpiry;
    QSqlQueryModel *m_model;
};

} // namespace shell
