#pragma once

#include <optional>
#include <vector>

namespace recognition {

// Standardises feature columns to zero mean and unit (sample) standard deviation and maps them back.
// When any column is constant no column is scaled, so a degenerate fit never divides by zero.
class StandardScaler {
public:
    using Matrix = std::vector<std::vector<double>>;

    const std::optional<std::vector<double>>& MU() const { return m_MU; }
    const std::optional<std::vector<double>>& STD() const { return m_STD; }
    void setMU(std::optional<std::vector<double>> mu) { m_MU = std::move(mu); }
    void setSTD(std::optional<std::vector<double>> std) { m_STD = std::move(std); }

    // Learns the columns of the first row's length; throws std::invalid_argument with fewer than two rows,
    // a shorter row or a value that is not finite.
    StandardScaler& fit(const Matrix& X);

    // Both throw std::logic_error "Not fit() yet!" before fit() and std::invalid_argument for an empty
    // input, a row whose length differs from the fitted one or a value that is not finite.
    Matrix transform(const Matrix& X) const;
    Matrix inverse_transform(const Matrix& X_tr) const;

private:
    bool scalable(const Matrix& rows) const;

    std::optional<std::vector<double>> m_MU;
    std::optional<std::vector<double>> m_STD;
};

} // namespace recognition
