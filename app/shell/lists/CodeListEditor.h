#pragma once

#include "app/shell/data/Tables.h"

#include <QDialog>

#include <optional>

class QAction;
class QGroupBox;
class QTableWidget;

namespace shell {

class TF_Data;

// An editor of coded rows (norms, protocols): a grid of the codes beside the current row's
// fields, with New, Modify, Validate, Cancel and Delete. While a row is edited the grid and the
// other commands rest, and the window does not close.
class CodeListEditor : public QDialog
{
    Q_OBJECT
public:
    CodeListEditor(TF_Data &data, const QString &table, const QString &codeField, const QString &title,
                   QWidget *parent = nullptr);

    void newRow();
    void modifyRow();
    bool validateRow();
    void cancelRow();
    void deleteRow();
    bool editing() const { return m_editing; }
    int currentKey() const;
    void selectCode(const QString &code);

    QTableWidget *grid;

public slots:
    void done(int result) override;

protected:
    // The page's fields go into `form`; call once from the subclass's constructor.
    void setForm(QGroupBox *form);
    // The current row's fields (nothing: empty fields), and the fields as a row to write.
    virtual void showRow(const std::optional<Row> &row) = 0;
    virtual Row formRow() const = 0;
    // Says why the fields cannot be written yet, or nothing.
    virtual QString refusal() const { return {}; }
    // A new row's fields.
    virtual void clearForm() = 0;
    // Deletes a row the user confirmed; the default deletes it directly.
    virtual void remove(int key, const QString &code);

    TF_Data &m_data;
    const QString m_table;
    const QString m_codeField;

private:
    void reload(int key);
    void setEditing(bool on);

    QGroupBox *m_form = nullptr;
    QAction *m_new, *m_modify, *m_delete, *m_validate, *m_cancel;
    bool m_editing = false;
    bool m_creating = false;
};

} // namespace shell
