#pragma once

#include <QSqlDatabase>
#include <QString>

namespace shell {

// What the norm look-up needs of a posturography measure loaded in a slot.
struct NormSlot
{
    int fkNorm = 0;      // Posturo.FK_Norm
    int frequency = 0;   // Hz
    int typePatient = 0; // 1 adult
    QString situation;   // its situation text
    int analysisBase = 0;
};

// Norm parameters in the order the views ask for them.
enum NormParameter { SURF, LONG, LFS, VFY, ROMBERG, XMoy, YMoy, VarVit, AN02X, AN02Y };

class TNormes
{
public:
    explicit TNormes(const QSqlDatabase &db);

    // "Appliquer par défaut les normes 85 à 5 Hz".
    void setDefaultNorms85(bool on) { m_defaultNorms85 = on; }

    int NormKeyForSlot(const NormSlot &slot) const;
    bool IsWithinNorm(const NormSlot &slot, int parameter, double value) const;
    QString NormText(const NormSlot &slot, int parameter) const;

    static constexpr int kDefaultNormBase = 3;

    // The bounds of a parameter in the slot's norm; not found without a norm row.
    struct Band
    {
        double min = 0, max = 0, moy = 0;
        bool found = false;
    };
    Band band(const NormSlot &slot, int parameter) const;
    // The NOM of the slot's norm, empty without one.
    QString normName(const NormSlot &slot) const;

private:
    QSqlDatabase m_db;
    bool m_defaultNorms85 = true;
};

} // namespace shell
