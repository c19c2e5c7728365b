/*
 * Holds the arithmetic that clusterers share: input checks, the averaging of labelled samples into
 * centroids, random start labels, equal-size assignment and text for logs. The checks run before
 * rows are indexed by feature, and averaging takes its random replacements from the same generator
 * as the start labels, so a seeded result depends on the order of the calls.
 */
#include "recognition/AbstractCluster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace recognition {

AbstractCluster::AbstractCluster(int K, int D, std::optional<std::uint64_t> seed)
    : m_K(K), m_D(D), m_random(seed) {
    // K is later the bound of a random draw and the number of centroid rows, so zero must not get
    // through.
    if (K < 1 || D < 1)
        throw std::invalid_argument("Cluster: K and D must be at least 1, got K=" + std::to_string(K) +
                                    " D=" + std::to_string(D));
}

namespace {

void requireRows(const Matrix& rows, std::size_t features, const std::string& what) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != features)
            throw std::invalid_argument("Cluster: every " + what + " must hold " + std::to_string(features) +
                                        " features");
        // A single NaN would spread through the sums into a whole centroid, and comparisons with
        // it would all be false.
        if (!std::ranges::all_of(rows[i], [](double v) { return std::isfinite(v); }))
            throw std::invalid_argument("Cluster: " + what + " " + std::to_string(i) +
                                        " holds a feature that is not a finite number");
    }
}

} // namespace

void AbstractCluster::requireSamples(const Matrix& X, std::size_t features) const {
    if (X.empty())
        throw std::invalid_argument("Cluster: no samples");
    requireRows(X, features, "sample");
}

void AbstractCluster::requireCentroids(const Matrix& centroids, std::size_t features) const {
    if (centroids.size() != std::size_t(m_K))
        throw std::invalid_argument("Cluster: start centroids must hold K rows");
    requireRows(centroids, features, "start centroid");
}

Matrix AbstractCluster::_updateCentroids(const Matrix& X, const Labels& labels) {
    return centroidsOf(X, labels, std::size_t(m_D));
}

// The row width is a parameter, so a caller can average rows whose width differs from D.
Matrix AbstractCluster::centroidsOf(const Matrix& X, const Labels& labels, std::size_t features) {
    requireSamples(X, features);
    if (labels.size() != X.size())
        throw std::invalid_argument("Cluster: one label per sample expected");
    // One pass adds up, a second divides: samples 1, 3 and 10 with labels 0, 0 and 1 give sums 4
    // and 10, counts 2 and 1, and means 2 and 10.
    Matrix sums(std::size_t(m_K), std::vector<double>(features, 0.0));
    std::vector<int> counts(std::size_t(m_K), 0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        const int k = labels[i];
        if (k < 0 || k >= m_K)
            continue;
        for (std::size_t d = 0; d < features; ++d)
            sums[std::size_t(k)][d] += X[i][d];
        ++counts[std::size_t(k)];
    }
    for (std::size_t k = 0; k < sums.size(); ++k) {
        if (counts[k] > 0) {
            for (auto& v : sums[k])
                v /= counts[k];
        } else {
            // Dividing by a zero count would give NaN. requireSamples has ensured that there is a
            // row to draw, but two empty clusters may draw the same one.
            sums[k] = X[randomBelow(std::uint32_t(X.size()))];
        }
    }
    return sums;
}

Labels AbstractCluster::_randomLabels(std::size_t count) {
    Labels labels(count);
    // Labels are drawn independently, so a cluster can end up with no sample.
    for (auto& l : labels)
        l = int(randomBelow(std::uint32_t(m_K)));
    return labels;
}

double squaredDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    // The root is left out because it doesn't change which distance is smaller: (1, 2) and (4, 6)
    // give 9 + 16 = 25.
    for (std::size_t d = 0; d < a.size() && d < b.size(); ++d) {
        const double diff = a[d] - b[d];
        sum += diff * diff;
    }
    return sum;
}

// Labels outside the range are skipped, so the sizes can add up to less than the number of labels.
std::vector<int> _clusterSizes(const Labels& labels, int K) {
    std::vector<int> sizes(std::size_t(K), 0);
    for (int l : labels)
        if (l >= 0 && l < K)
            ++sizes[std::size_t(l)];
    return sizes;
}

} // namespace recognition

namespace recognition {

// K must be at least 1, and each row needs K entries; neither is checked here. With rows {1, 2}
// and {0, 5} and K = 2, sample 1 takes cluster 0 at distance 0, which fills it, so sample 0 goes
// to cluster 1 although cluster 0 was nearer.
Labels greedyEqualAssignment(const Matrix& distances, int K) {
    const std::size_t n = distances.size();
    if (n % std::size_t(K) != 0)
        throw std::invalid_argument(
            "Cluster: equal groups need a sample count that is a multiple of K, got n=" + std::to_string(n) +
            " K=" + std::to_string(K));
    const int cap = int(n / std::size_t(K));
    Labels labels(n, -1);
    std::vector<int> filled(std::size_t(K), 0);
    // Each pass scans the open pairs and fixes one sample, so the work grows with n * n * K.
    for (std::size_t placed = 0; placed < n; ++placed) {
        std::size_t bestSample = n;
        int bestCluster = -1;
        double best = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (labels[i] != -1)
                continue;
            for (int k = 0; k < K; ++k) {
                if (filled[std::size_t(k)] >= cap)
                    continue;
                const double d = distances[i][std::size_t(k)];
                // The test for a negative bestCluster accepts the first open pair whatever its
                // distance; the strict comparison then keeps the earlier pair on a tie.
                if (bestCluster < 0 || d < best) {
                    best = d;
                    bestSample = i;
                    bestCluster = k;
                }
            }
        }
        // A pair has been found by now: the capacities add up to n, so while a sample is unplaced
        // some cluster has room.
        labels[bestSample] = bestCluster;
        ++filled[std::size_t(bestCluster)];
    }
    return labels;
}

namespace {
template <typename T> std::string joinList(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ", ";
        // %g keeps six significant digits and drops trailing zeros, so 0.5 prints as 0.5, where
        // std::to_string would give 0.500000.
        if constexpr (std::is_same_v<T, double>) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", values[i]);
            out += buf;
        } else {
            out += std::to_string(values[i]);
        }
    }
    return out + "]";
}
} // namespace

std::string formatList(const std::vector<double>& values) {
    return joinList(values);
}
std::string formatList(const std::vector<int>& values) {
    return joinList(values);
}

// Rows nest as in [[1, 2], [3, 4]], and no rows give [].
std::string formatMatrix(const Matrix& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out += (i ? ", " : "") + formatList(rows[i]);
    return out + "]";
}

} // namespace recognition
