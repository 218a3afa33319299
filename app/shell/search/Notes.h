#pragma once

#include <QDialog>

namespace shell {

class TF_Data;

// "Examens antérieurs": the current patient's examinations with their notes.
class TfmNotes : public QDialog
{
    Q_OBJECT
public:
    TfmNotes(TF_Data &data, QWidget *parent = nullptr);
};

} // namespace shell
