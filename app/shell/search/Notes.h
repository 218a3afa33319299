#pragma once

#include <QDialog>

#include <functional>

namespace shell {

class TF_Data;

// "Examens antérieurs": the current patient's examinations with their notes.
class TfmNotes : public QDialog
{
    Q_OBJECT
public:
    TfmNotes(TF_Data &data, QWidget *parent = nullptr);

    // Prints the examinations listed.
    std::function<void()> print;
};

} // namespace shell
