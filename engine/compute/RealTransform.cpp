/*
 * Runs forward and inverse real transforms through FFTW plans cached by length and direction. A
 * call finds or creates its plan, copies the input into the plan's buffers, executes it and copies
 * the result out. The cache and buffers are shared and unlocked, so calls must not overlap.
 */
#include "engine/compute/RealTransform.h"

#include <fftw3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace karvel {

namespace {

// A plan with its own aligned buffers; the values are copied in and out, so any caller's
// vectors will do. FFTW's planner is not reentrant: every export runs on the main thread.
class Plan
{
public:
    Plan(int n, bool forward)
        : m_n(n), m_real(fftw_alloc_real(size_t(n))), m_bins(fftw_alloc_complex(size_t(n / 2 + 1)))
    {
        // FFTW_ESTIMATE picks a plan without timing trial transforms, so a new length costs little
        // to set up.
        m_plan = forward ? fftw_plan_dft_r2c_1d(n, m_real, m_bins, FFTW_ESTIMATE)
                         : fftw_plan_dft_c2r_1d(n, m_bins, m_real, FFTW_ESTIMATE);
    }
    ~Plan()
    {
        fftw_destroy_plan(m_plan);
        fftw_free(m_real);
        fftw_free(m_bins);
    }
    // A copy would own the same buffers and plan, and both destructors would release them.
    Plan(const Plan &) = delete;
    Plan &operator=(const Plan &) = delete;

    std::vector<std::complex<double>> forward(std::span<const double> values)
    {
        std::copy(values.begin(), values.end(), m_real);
        fftw_execute(m_plan);
        std::vector<std::complex<double>> out(size_t(m_n / 2 + 1));
        for (size_t k = 0; k < out.size(); ++k)
            out[k] = {m_bins[k][0], m_bins[k][1]};
        return out;
    }

    std::vector<double> inverse(std::span<const std::complex<double>> bins)
    {
        const size_t count = size_t(m_n / 2 + 1);
        // The whole half-spectrum is rewritten on each call, since FFTW's complex-to-real
        // transform may destroy its input. Missing bins count as zero and surplus ones are
        // ignored.
        for (size_t k = 0; k < count; ++k) {
            const std::complex<double> b = k < bins.size() ? bins[k] : std::complex<double>();
            m_bins[k][0] = b.real();
            m_bins[k][1] = b.imag();
        }
        fftw_execute(m_plan);
        return std::vector<double>(m_real, m_real + m_n);
    }

private:
    int m_n;
    double *m_real;
    fftw_complex *m_bins;
    fftw_plan m_plan = nullptr;
};

Plan &planFor(int n, bool forward)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Plan>> plans;
    // A new key starts with a null pointer, which marks the plan as still to be made.
    auto &plan = plans[{n, forward}];
    if (!plan)
        plan = std::make_unique<Plan>(n, forward);
    return *plan;
}

} // namespace

std::vector<std::complex<double>> realTransform(std::span<const double> values)
{
    if (values.empty())
        return {};
    return planFor(int(values.size()), true).forward(values);
}

std::vector<double> inverseRealTransform(std::span<const std::complex<double>> bins, int n)
{
    if (n <= 0)
        return {};
    return planFor(n, false).inverse(bins);
}

} // namespace karvel
