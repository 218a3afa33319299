// The clinical-examination list editor against BilanParam.

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/lists/BilanEditor.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ModalScript.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

using shell::TF_Confirm;
using shell::TfmBilan;
using shell::TfmInputBox;

using BilanEditorTest = AppDatabaseTest;

// Builds a script step that fills in the name box and accepts it. The step keeps the pointer and
// not a copy of the text, so pass a string that outlives the script, such as a literal.
std::function<void(TfmInputBox *)> type(const char *text)
{
    return [text](TfmInputBox *box) {
        box->edName->setText(QString::fromUtf8(text));
        box->accept();
    };
}

// Follows one value through each operation and checks the table after it. In BilanParam, TYPE is
// the parameter and COTE the side: 0 holds the parameter's caption, 1 the left list, 2 the right.
TEST_P(BilanEditorTest, ValuesAreAddedRenamedAndDeletedOncePerListAndSide)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    TfmBilan editor(*data);
    const auto count = [&](int type, int side, const char *name) {
        return table("bilanparam").count(QStringLiteral("TYPE = ? AND COTE = ? AND NOM = ?"), {type, side, QString::fromUtf8(name)});
    };

    editor.chooseParameter(10);
    EXPECT_TRUE(editor.pnDroite->isHidden()) << "the last two parameters have one list";
    {
        ModalScript script;
        script.then<TfmInputBox>(type("Semelles carbone"));
        // The script has to exist before this call, which opens the name box and is answered by
        // it.
        editor.newValue(1);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(count(10, 1, "Semelles carbone"), 1);
    EXPECT_EQ(editor.lbGauche->currentItem()->text(), QStringLiteral("Semelles carbone"));

    // The same name on the same side is refused; on the other side of another list it is not.
    {
        QString text;
        ModalScript script;
        script.then<TfmInputBox>(type("Semelles carbone")).message(&text);
        editor.newValue(1);
        EXPECT_EQ(text, QStringLiteral("Référence existante !"));
    }
    EXPECT_EQ(count(10, 1, "Semelles carbone"), 1);

    editor.chooseParameter(2);
    EXPECT_FALSE(editor.pnDroite->isHidden());
    // Kept before the renaming, to check afterwards that no row holds the old caption.
    const QString caption = editor.edCaption->text();
    {
        ModalScript script;
        script.then<TfmInputBox>(type("Arrière-pied (deg.)"));
        // Side 0 renames the parameter itself, so its radio button has to follow.
        editor.modifyValue(0);
    }
    EXPECT_EQ(count(2, 0, "Arrière-pied (deg.)"), 1);
    EXPECT_EQ(table("bilanparam").count(QStringLiteral("TYPE = 2 AND COTE = 0 AND NOM = ?"), {caption}), 0);
    EXPECT_EQ(editor.rgParam->button(2)->text(), QStringLiteral("Arrière-pied (deg.)"));

    editor.lbDroite->setCurrentRow(0);
    // Read before the deletion, which takes the item out of the list.
    const QString removed = editor.lbDroite->currentItem()->text();
    {
        ModalScript script;
        script.then<TF_Confirm>([](TF_Confirm *c) { c->accept(); });
        editor.deleteValue(2);
    }
    EXPECT_EQ(table("bilanparam").count(QStringLiteral("TYPE = 2 AND COTE = 2 AND NOM = ?"), {removed}), 0);
    EXPECT_GT(table("bilanparam").count(QStringLiteral("TYPE = 2 AND COTE = 1 AND NOM = ?"), {removed}), 0)
        << "the left side keeps its own entry of that name";
    // Parameter 10 had a value added, 2 was renamed and lost a value; as a set, 2 appears once.
    EXPECT_EQ(editor.changed(), (QSet<int>{10, 2}));
}

INSTANTIATE_ON_BOTH_BACKENDS(BilanEditorTest);

} // namespace
