#pragma once

#include "app/shell/acquisition/MultipleRun.h"

#include <QImage>

#include <array>
#include <vector>

namespace shell::acquisition {

// "Acquisition dynamique multiple" on the walkway: up to six passes recorded one after the
// other, each a thumbnail and one curve per foot; the most typical pass is proposed, and "&Ok"
// keeps the passes chosen in "Sélection ". The engine stores a pass as it records it: the
// passes not kept are deleted when the window closes, all of them when it is cancelled.
class TfmMultitrack : public MultipleRun
{
    Q_OBJECT
public:
    static constexpr int kPlaces = 6;
    TfmMultitrack(PageContext &context, double weight, QWidget *parent = nullptr);

    struct Kept
    {
        int key;
        int place; // 0..5 when it was kept
    };
    // The passes stored, in place order, once closed with "&Ok".
    const QList<Kept> &kept() const { return m_kept; }

    QList<int> passKeys() const;
    int selectedPlace() const { return m_selected; }
    void select(int place);
    // The passes after it move up one place.
    void deletePass(int place);

    std::array<Thumbnail *, kPlaces> thumbnails; // PB0..PB5
    views::ChartPanel *Chart;
    QButtonGroup *rgParam;
    QMenu *Popmnu;

protected:
    int recordOne(bool first) override;
    void recorded(int result) override;
    void dropped(int result) override;
    bool canRecord() const override { return m_passes.size() < kPlaces; }
    void finished(int result) override;

private:
    struct Pass
    {
        int key = 0;
        std::vector<float> left, right; // the engine's per-image records of the first footprint of each foot
        QImage picture;
    };
    void showPasses();
    QList<bool> held() const;
    void validate() override;
    // Stores the places chosen; false when none could be.
    bool store(bool all, const QList<bool> &checked);
    void print() override;

    double m_weight;
    QList<Pass> m_passes;
    Pass m_recording; // the lists of the pass the engine records
    QList<int> m_taken; // every pass shown, deleted ones too, for the clean-up
    QList<Kept> m_kept;
    int m_selected = -1;
    int m_menuPlace = 0;
};

} // namespace shell::acquisition
