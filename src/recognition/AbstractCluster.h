#pragma once

#include "recognition/ClusterRandom.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace recognition {

// Rows of samples (or centroids), each a vector of D features.
using Matrix = std::vector<std::vector<double>>;
using Labels = std::vector<int>;

// Base of the colour clusterers: the cluster count K, the feature count D, the random source and the
// centroid update both clusterers share. Calls that break the contract (sizes, counts, a feature that is
// NaN or infinite) throw std::invalid_argument rather than loop, read out of range or answer NaN centroids.
class AbstractCluster {
public:
    AbstractCluster(int K, int D, std::optional<std::uint64_t> seed = std::nullopt);
    virtual ~AbstractCluster() = default;

    int K() const { return m_K; }
    int D() const { return m_D; }

    virtual Labels fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                               const std::optional<Matrix>& centroids0 = std::nullopt) = 0;
    virtual Matrix centroids() const = 0;

    // Means of the samples of each label; a label outside 0..K-1 is ignored, an empty cluster becomes a
    // copy of a random sample so that no cluster stays empty.
    virtual Matrix _updateCentroids(const Matrix& X, const Labels& labels);

protected:
    Labels _randomLabels(std::size_t count);
    std::uint32_t randomBelow(std::uint32_t bound) { return m_random.uniform(bound); }
    // At least one row, each of `features` finite values.
    void requireSamples(const Matrix& X, std::size_t features) const;
    // K rows of `features` finite values.
    void requireCentroids(const Matrix& centroids, std::size_t features) const;
    // The centroid update over rows of `features` values.
    Matrix centroidsOf(const Matrix& X, const Labels& labels, std::size_t features);

private:
    int m_K;
    int m_D;
    ClusterRandom m_random;
};

// Squared Euclidean distance over the common length of a and b.
double squaredDistance(const std::vector<double>& a, const std::vector<double>& b);

// Members per cluster 0..K-1.
std::vector<int> _clusterSizes(const Labels& labels, int K);

// Equal-size matching on a fixed n x K distance table: repeatedly gives the closest still unassigned
// sample the cluster it is closest to among those with fewer than n / K members (first pair met wins a
// tie, samples and clusters in index order). n must be a multiple of K.
Labels greedyEqualAssignment(const Matrix& distances, int K);

// "[a, b, c]" forms for the log lines.
std::string formatList(const std::vector<double>& values);
std::string formatList(const std::vector<int>& values);
std::string formatMatrix(const Matrix& rows);

} // namespace recognition
