// The reference lists on both database engines: rows still pointed to are moved or emptied
// before they go, the norm and protocol editors keep their codes unique, and the practice's
// identity comes back as written.

#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/lists/ChangeReference.h"
#include "app/shell/lists/ListEditor.h"
#include "app/shell/lists/NormEditor.h"
#include "app/shell/lists/PracticeIdentity.h"
#include "app/shell/lists/ProtocolEditor.h"
#include "engine/include/karvel.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

using namespace shell;

// Shorthands for the tests over what AppDatabaseTest provides, the table() access and the open
// connection in data.
class ReferenceListsTest : public AppDatabaseTest
{
protected:
    // The returned int is used below as the new row's key, so it can go straight into the foreign
    // keys of later rows. The parameter hides the member function of the same name, hence this->.
    int insert(const char *table, const Row &row) { return this->table(table).insert(row); }
    // Reads the first column of the first row as an int. A query that fails or finds no row gives
    // -1, so a check for 0 cannot pass on broken SQL or on a row that has gone. A NULL column
    // reads as 0, just like a stored 0.
    int scalar(const QString &sql)
    {
        QSqlQuery query(data->db());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }
};

TEST_P(ReferenceListsTest, ReferrersMoveToAnotherRowOrToNoneWithTheDeletion)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const int flat = insert("path", {{QStringLiteral("NOM"), QStringLiteral("Pied plat")}});
    const int hollow = insert("path", {{QStringLiteral("NOM"), QStringLiteral("Pied creux")}});
    const int martin = insert("patient", {{QStringLiteral("NOM"), QStringLiteral("MARTIN")}, {QStringLiteral("PRENOM"), QStringLiteral("Anne")}});
    const int durand = insert("patient", {{QStringLiteral("NOM"), QStringLiteral("DURAND")}, {QStringLiteral("PRENOM"), QStringLiteral("Luc")}});
    // MARTIN comes twice with the same date: three rows point to the pathology, but only two
    // different pairs of patient and date. count() must give 3 and referrers() 2.
    for (int patient : {martin, durand, martin})
        insert("examen", {{QStringLiteral("FK_Pat"), patient}, {QStringLiteral("FK_PTH"), flat}, {QStringLiteral("DATE_EXA"), QDate(2026, 3, 4)}});

    Reassignment pathology(*data, Reassignment::Pathology, flat);
    EXPECT_EQ(pathology.count(), 3);
    const auto referrers = pathology.referrers();
    ASSERT_EQ(referrers.size(), 2u) << "each patient and date once";
    // DURAND comes first although MARTIN's examination was inserted before his, so the list does
    // not follow the order of insertion.
    EXPECT_EQ(referrers.front().name, QStringLiteral("DURAND"));
    EXPECT_EQ(referrers.front().date, QStringLiteral("04/03/2026"));
    // Two pathologies exist, and the one about to go is not offered as its own replacement, which
    // leaves one.
    ASSERT_EQ(pathology.alternatives().size(), 1u);
    QString error;
    // One call does both steps: the three examinations take the new key, then nothing is left of
    // the old row.
    ASSERT_TRUE(pathology.apply(hollow, &error)) << error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM examen WHERE FK_PTH = %1").arg(hollow)), 3);
    EXPECT_FALSE(table("path").find(flat));

    // A norm: the recordings of coupled measures, found through their acquisition rows, and the
    // protocols' measures.
    const int strict = insert("norme", {{QStringLiteral("NOM"), QStringLiteral("N-STRICT")}});
    QSqlQuery query(data->db());
    // RETURNING hands back the generated key with the insertion itself. It is needed because the
    // next rows must point to this recording.
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO posturo (TypeAcq, FK_Norm) VALUES (4, %1) RETURNING ID_Acq").arg(strict)) && query.next());
    const int recording = query.value(0).toInt();
    // Ends the active result so that the same query object can run the next statement with nothing
    // left open on the connection.
    query.finish();
    // VP holds the key of the posturo row. The path from an examination to the norm is therefore
    // mesure.FK_Dat to data.ID_Acq, then data.VP to posturo.ID_Acq, then posturo.FK_Norm.
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, DimImage, ID_Pla, VP) VALUES (4, 1, 4, 9, %1) RETURNING ID_Acq")
                               .arg(recording))
                && query.next());
    const int acquisition = query.value(0).toInt();
    query.finish();
    const int exam = insert("examen", {{QStringLiteral("FK_Pat"), durand}, {QStringLiteral("Intitule"), QStringLiteral("Équilibre")}});
    insert("mesure", {{QStringLiteral("FK_Exa"), exam}, {QStringLiteral("Type"), QStringLiteral("C")}, {QStringLiteral("FK_Dat"), acquisition}});
    insert("type", {{QStringLiteral("Code"), QStringLiteral("ROMBERG 2")}, {QStringLiteral("FK_NORM_2"), strict}});
    Reassignment norm(*data, Reassignment::Norm, strict);
    // The protocol adds to the count but has no patient or examination to show, so referrers()
    // lists only the recording, under the title of its examination.
    EXPECT_EQ(norm.count(), 2) << "one recording and one protocol";
    ASSERT_EQ(norm.referrers().size(), 1u);
    EXPECT_EQ(norm.referrers().front().title, QStringLiteral("Équilibre"));
    // A key of 0 stands for no replacement: the references are emptied and the norm is deleted.
    ASSERT_TRUE(norm.apply(0, &error)) << error.toStdString();
    // As scalar() gives -1 for a missing row, the 0 also shows that the recording itself is still
    // there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FK_Norm FROM posturo WHERE ID_Acq = %1").arg(recording)), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FK_NORM_2 FROM type")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM norme WHERE NOM = 'N-STRICT'")), 0);
}

// The only profession, still held by a patient: the wizard offers nothing to move to and goes
// straight to its summary; deleting leaves the patient without a profession.
TEST_P(ReferenceListsTest, TheOnlyRowStillUsedCanOnlyBeDeleted)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    const int only = insert("prof", {{QStringLiteral("Nom"), QStringLiteral("Danseuse")}});
    const int patient = insert("patient", {{QStringLiteral("NOM"), QStringLiteral("PETIT")}, {QStringLiteral("FK_PRO"), only}});
    TfmChangeRef wizard(*data, Reassignment::Profession, only, QStringLiteral("Danseuse"));
    // The grid has one line for each use of the row, here the single patient.
    EXPECT_EQ(wizard.grid->rowCount(), 1);
    wizard.btNext->click();
    // The wizard is never shown, so isVisible() alone would be false. isVisibleTo() tells whether
    // the button would appear if the wizard did.
    EXPECT_TRUE(wizard.btFinish->isVisible() || wizard.btFinish->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.lSummary->text().contains(QStringLiteral("n'auront plus de profession")));
    wizard.btFinish->click();
    EXPECT_TRUE(wizard.deleted());
    // The patient must outlive the profession: only the reference is emptied, and it reads as 0
    // whether it is stored as 0 or NULL.
    EXPECT_EQ(table("patient").find(patient)->value(QStringLiteral("FK_PRO")).toInt(), 0);
    EXPECT_EQ(table("prof").count(), 0);

    // An unused row goes without the wizard, after the confirmation.
    insert("prof", {{QStringLiteral("Nom"), QStringLiteral("Luthier")}});
    TfmListEditor editor(*data, ReferenceList::prof());
    // The answer is prepared before deleteRow(), because the confirmation waits for the user
    // inside that call. finished() then proves that the question was really asked.
    ModalScript script;
    script.then<TF_Confirm>([](TF_Confirm *c) { c->accept(); });
    editor.deleteRow();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(table("prof").count(), 0);
}

TEST_P(ReferenceListsTest, NormAndProtocolCodesAreUniqueAndEditsHoldTheWindow)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    TfmDefNormes norms(*data, Units::forSystem(0));
    norms.newRow();
    norms.edCode->setText(QStringLiteral("CABINET-A"));
    // The measure's name and the suffix together name the column, SURF_Max, which is read back
    // below.
    norms.value(QStringLiteral("SURF"), QStringLiteral("_Max"))->setText(QStringLiteral("250.5"));
    ASSERT_TRUE(norms.validateRow());
    EXPECT_DOUBLE_EQ(table("norme").select(QStringLiteral("NOM = ?"), {QStringLiteral("CABINET-A")}).front().value(QStringLiteral("SURF_Max")).toDouble(),
                     250.5);
    // The same code a second time: validateRow() must refuse, say why, and leave the typed values
    // open for correction.
    norms.newRow();
    norms.edCode->setText(QStringLiteral("CABINET-A"));
    QString text;
    {
        ModalScript script;
        script.message(&text);
        EXPECT_FALSE(norms.validateRow());
    }
    EXPECT_EQ(text, QStringLiteral("Ce code est déjà utilisé ! Veuillez le modifier."));
    EXPECT_TRUE(norms.editing()) << "the edit stays open";
    {
        ModalScript script;
        script.message(&text);
        // Closing is refused as long as a row is being edited. cancelRow() ends that state
        // afterwards.
        norms.reject();
    }
    EXPECT_EQ(text, QStringLiteral("Mode édition activé ... Vous devez valider ou annuler !"));
    norms.cancelRow();

    TfmGestionTypes protocols(*data);
    protocols.newRow();
    protocols.edCode->setText(QStringLiteral("DOUBLE TÂCHE"));
    protocols.cbDuree->setCurrentText(QStringLiteral("200"));
    {
        ModalScript script;
        script.message(&text);
        // Setting the text from code does not make Qt emit editingFinished, which comes with
        // Return or the loss of focus, so the test emits it. The handler then brings 200 down to
        // 102.4.
        emit protocols.cbDuree->lineEdit()->editingFinished();
    }
    EXPECT_EQ(text, QStringLiteral("La durée est limitée à 102.4 s !"));
    EXPECT_EQ(protocols.cbDuree->currentText(), QStringLiteral("102.4"));
    // Indexes start at 0, so index 1 means two measures, as Nb_Mesures shows below.
    protocols.cbNbMesures->setCurrentIndex(1);
    // The first index is the measure and the second the position in its MES_ string: [0][0] sets
    // the first character of MES_1, [3][6] the seventh of MES_4. With two measures the fourth is
    // hidden, yet it must be stored.
    protocols.situation[0][0]->setCurrentIndex(1);
    protocols.situation[3][6]->setCurrentIndex(1); // a hidden measure keeps its choice
    ASSERT_TRUE(protocols.validateRow());
    const Row stored = table("type").select(QStringLiteral("Code = ?"), {QStringLiteral("DOUBLE TÂCHE")}).front();
    EXPECT_EQ(stored.value(QStringLiteral("Nb_Mesures")).toInt(), 2);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ((QStringList{stored.value(QStringLiteral("MES_1")).toString(), stored.value(QStringLiteral("MES_2")).toString(),
                           stored.value(QStringLiteral("MES_3")).toString(), stored.value(QStringLiteral("MES_4")).toString()}),
              (QStringList{"1000000", "0000000", "0000000", "0000001"}));
    // Nothing is filled in this time, so the check for empty fields answers.
    protocols.newRow();
    {
        ModalScript script;
        script.message(&text);
        EXPECT_FALSE(protocols.validateRow());
    }
    EXPECT_EQ(text, QStringLiteral("Veuillez remplir tous les champs !"));
    protocols.cancelRow();
}

TEST_P(ReferenceListsTest, ThePracticeComesBackAsWritten)
{
    SKIP_WITHOUT_DATABASE(*scratch);
    {
        TfmCab practice(*data);
        // The name has two lines, and the line break must survive storage.
        practice.edNom->setPlainText(QStringLiteral("Cabinet de podologie\nDr Martin"));
        practice.edTel->setText(QStringLiteral("01 23 45 67 89"));
        practice.accept();
    }
    const Practice p = Practice::read(*data);
    EXPECT_EQ(p.name, QStringLiteral("Cabinet de podologie\nDr Martin"));
    EXPECT_EQ(p.phone, QStringLiteral("01 23 45 67 89"));
    // A second window must show the stored values, and accepting it must update the existing row:
    // a second insertion would make the count 2.
    TfmCab again(*data);
    EXPECT_EQ(again.edTel->text(), QStringLiteral("01 23 45 67 89"));
    again.accept();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM clefs")), 1) << "one practice";
}

// TEST_P only defines patterns. Without this line none of the tests above would run on either
// engine.
INSTANTIATE_ON_BOTH_BACKENDS(ReferenceListsTest);

} // namespace
