#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariantList>

namespace shell {

// The current patient, examination and measure every window works on, and the current user.
// Choosing a patient moves to its first examination and that one's first measure, as the
// master-detail links of the tables did; key 0 means none.
class CurrentRecord : public QObject
{
    Q_OBJECT
public:
    explicit CurrentRecord(const QSqlDatabase &db, QObject *parent = nullptr);

    int patient() const { return m_patient; }
    int examination() const { return m_examination; }
    int measure() const { return m_measure; }
    int user() const { return m_user; }
    bool userFilter() const { return m_userFilter; }

    void setPatient(int key);
    void setExamination(int key);
    void setMeasure(int key);
    void setUser(int key);
    void setUserFilter(bool on);

    // The patient list's restriction: empty, or "FK_USE = ?" with the current user.
    QString patientCondition() const;
    QVariantList patientValues() const;

signals:
    void patientChanged(int key);
    void examinationChanged(int key);
    void measureChanged(int key);
    void userChanged(int key);
    void patientFilterChanged();

private:
    int firstKey(const QString &sql, int master) const;

    QSqlDatabase m_db;
    int m_patient = 0;
    int m_examination = 0;
    int m_measure = 0;
    int m_user = 0;
    bool m_userFilter = false;
};

} // namespace shell
