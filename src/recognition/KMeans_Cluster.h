#pragma once

#include "recognition/AbstractCluster.h"

namespace recognition {

// K-means over D-dimensional samples with random restarts and an optional equal-size step that forces
// every cluster to exactly n / K members (a real cube shows each colour on the same number of stickers).
// Seeded instances are reproducible; unseeded ones draw fresh starts.
class KMeans_Cluster : public AbstractCluster {
public:
    KMeans_Cluster(int K, int D, std::optional<std::uint64_t> seed = std::nullopt);

    // Runs n_passes fits of at most n_iters steps each and keeps the one with the lowest mean distance;
    // sets MU to its centroids and returns its labels. Throws std::invalid_argument on counts below 1,
    // samples of the wrong length, start centroids of the wrong shape, a feature that is not finite, or
    // equal groups with n not a multiple of K.
    Labels fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                       const std::optional<Matrix>& centroids0 = std::nullopt) override;

    // MU; throws std::logic_error before the first fit.
    Matrix centroids() const override;

    const Matrix& MU() const { return m_MU; }
    void setMU(Matrix mu) { m_MU = std::move(mu); }

    // Nearest centroid of MU for each sample; throws std::logic_error before the first fit.
    Labels predict(const Matrix& X) const;

    Labels _assignLabels(const Matrix& X, const Matrix& centroids) const;
    double _cost(const Matrix& X, const Labels& labels, const Matrix& centroids) const;

    struct Grouping {
        Matrix centroids;
        Labels labels;
    };
    Grouping _equalizedSubGroups(const Matrix& X, const Matrix& centroids, const Labels& labels);

private:
    // Until a fit (or setMU) MU holds one empty row, which with K = 1 is also one row.
    bool trained() const;

    Matrix m_MU{std::vector<double>{}};
};

} // namespace recognition
