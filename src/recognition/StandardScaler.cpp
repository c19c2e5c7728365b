/*
 * Learns a mean and a sample standard deviation for each column and uses them to scale rows and to
 * undo the scaling. fit() has to run first, or both values be set by hand. transform() and
 * inverse_transform() share scalable() as their gate, so with the same fit they either both scale
 * or both return their input as it is.
 */
#include "recognition/StandardScaler.h"

#include "recognition/AbstractCluster.h"
#include "recognition/ScanLog.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace recognition {
namespace {
constexpr double minStd = 1e-10;

// A NaN or an infinity would turn every mean and deviation into NaN without a word.
void requireFinite(const StandardScaler::Matrix& rows, std::size_t columns) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < columns; ++j)
            if (!std::isfinite(rows[i][j]))
                throw std::invalid_argument("StandardScaler: row " + std::to_string(i) +
                                            " holds a value that is not a finite number");
}
} // namespace

StandardScaler& StandardScaler::fit(const Matrix& X) {
    // The deviation divides by n - 1, which would be zero for a single row.
    if (X.size() < 2)
        throw std::invalid_argument("StandardScaler: fit() needs at least two rows");
    const std::size_t D = X.front().size();
    for (const auto& row : X)
        if (row.size() < D)
            throw std::invalid_argument("StandardScaler: every row must hold the first row's length");
    requireFinite(X, D);
    std::vector<double> mu(D, 0.0), sd(D, 0.0);
    for (const auto& row : X)
        for (std::size_t j = 0; j < D; ++j)
            mu[j] += row[j];
    for (auto& v : mu)
        v /= double(X.size());
    // Deviations need the finished means, hence a second pass. A column holding 1 and 3 has mean 2
    // and deviation sqrt(2 / 1) = 1.414, so transform() gives -0.707 and 0.707.
    for (const auto& row : X)
        for (std::size_t j = 0; j < D; ++j)
            sd[j] += (row[j] - mu[j]) * (row[j] - mu[j]);
    for (auto& v : sd)
        v = std::sqrt(v / double(X.size() - 1));
    // Both members change only after every check has passed, so a fit that throws keeps the
    // earlier values.
    m_MU = std::move(mu);
    m_STD = std::move(sd);
    scanLog("StandardScalar:: fitted()!\n\tMU=" + formatList(*m_MU) + "\n\tSTD=" + formatList(*m_STD));
    return *this;
}

bool StandardScaler::scalable(const Matrix& rows) const {
    if (!m_MU || !m_STD)
        throw std::logic_error("Not fit() yet!");
    if (rows.empty())
        throw std::invalid_argument("StandardScaler: no rows");
    // Lengths are checked before requireFinite(), which indexes each row up to the fitted width.
    // Only the means' length is compared, so values set by hand must have equally many deviations.
    for (const auto& row : rows)
        if (row.size() != m_MU->size())
            throw std::invalid_argument("StandardScaler: a row's length differs from the fitted one");
    requireFinite(rows, m_MU->size());
    // One nearly constant column turns scaling off for all: after a fit on {1, 5} and {3, 5} the
    // first column stays unscaled too.
    for (double s : *m_STD)
        if (s <= minStd)
            return false;
    return true;
}

StandardScaler::Matrix StandardScaler::transform(const Matrix& X) const {
    if (!scalable(X))
        return X;
    Matrix out = X;
    for (auto& row : out)
        for (std::size_t j = 0; j < row.size(); ++j)
            row[j] = (row[j] - (*m_MU)[j]) / (*m_STD)[j];
    return out;
}

StandardScaler::Matrix StandardScaler::inverse_transform(const Matrix& X_tr) const {
    if (!scalable(X_tr))
        return X_tr;
    Matrix out = X_tr;
    for (auto& row : out)
        for (std::size_t j = 0; j < row.size(); ++j)
            row[j] = row[j] * (*m_STD)[j] + (*m_MU)[j];
    return out;
}

} // namespace recognition
