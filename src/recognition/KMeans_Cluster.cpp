/*
 * Groups samples around their nearest centroids, restarts the search several times and keeps the
 * cheapest grouping as the model. fit_predict checks its input, then each pass alternates
 * assignment and centroid updates until the labels repeat or the steps run out. When equal groups
 * are asked for, a pass is evened out before its cost is compared with the best so far. The
 * winning centroids go into m_MU, which centroids and predict read, so both need a fit or a setMU
 * first.
 */
#include "recognition/KMeans_Cluster.h"

#include "recognition/ScanLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace recognition {

KMeans_Cluster::KMeans_Cluster(int K, int D, std::optional<std::uint64_t> seed)
    : AbstractCluster(K, D, seed) {}

// The strict comparison gives a tie to the lower cluster index, and a sample with no finite
// distance keeps label 0.
Labels KMeans_Cluster::_assignLabels(const Matrix& X, const Matrix& centroids) const {
    Labels labels(X.size(), 0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < centroids.size(); ++k) {
            const double d = std::sqrt(squaredDistance(X[i], centroids[k]));
            if (d < best) {
                best = d;
                labels[i] = int(k);
            }
        }
    }
    return labels;
}

// Averages plain distances, not squared ones. A label outside 0..K-1 adds nothing to the sum, yet
// its sample still counts in the divisor, and an empty X would divide zero by zero.
double KMeans_Cluster::_cost(const Matrix& X, const Labels& labels, const Matrix& centroids) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i)
        if (labels[i] >= 0 && labels[i] < K())
            sum += std::sqrt(squaredDistance(X[i], centroids[std::size_t(labels[i])]));
    return sum / double(X.size());
}

KMeans_Cluster::Grouping KMeans_Cluster::_equalizedSubGroups(const Matrix& X, const Matrix& centroids,
                                                             const Labels& labels) {
    const std::size_t cap = X.size() / std::size_t(K());
    bool equal = true;
    for (int size : _clusterSizes(labels, K()))
        equal = equal && std::size_t(size) == cap;
    // Groups that already hold cap samples each come back unchanged, so evening out a second time
    // moves nothing.
    if (equal) {
        scanLog("\t\t_equalizedSubGroups()! cost=" + std::to_string(_cost(X, labels, centroids)) +
                " (already equalized) ");
        return {centroids, labels};
    }
    Matrix distances(X.size(), std::vector<double>(std::size_t(K())));
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t k = 0; k < std::size_t(K()); ++k)
            distances[i][k] = std::sqrt(squaredDistance(X[i], centroids[k]));
    Labels equalLabels = greedyEqualAssignment(distances, K());
    // The reassignment can move samples between clusters, so the centroids are recomputed to match
    // the new labels.
    Matrix equalCentroids = _updateCentroids(X, equalLabels);
    return {std::move(equalCentroids), std::move(equalLabels)};
}

Labels KMeans_Cluster::fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                                   const std::optional<Matrix>& centroids0) {
    if (n_passes < 1 || n_iters < 1)
        throw std::invalid_argument("KMeans: n_passes and n_iters must be at least 1");
    requireSamples(X, std::size_t(D()));
    // With K = 6, 54 samples give nine per group, while 55 would leave one over and are refused.
    if (equalSubGroups && X.size() % std::size_t(K()) != 0)
        throw std::invalid_argument("KMeans: equal groups need a sample count that is a multiple of K");
    if (centroids0)
        requireCentroids(*centroids0, std::size_t(D()));

    scanLog("KMeans fit()... X.shape=(" + std::to_string(X.size()) + ", " + std::to_string(D()) +
            ")  n_passes=" + std::to_string(n_passes) + "  n_iters=" + std::to_string(n_iters));
    double bestCost = std::numeric_limits<double>::max();
    std::optional<Grouping> best;
    for (int p = 0; p < n_passes; ++p) {
        scanLog("\tPass [" + std::to_string(p) + "]:");
        // Without given centroids each pass starts from newly drawn labels; with them every pass
        // starts from the same place.
        Matrix centroids = centroids0 ? *centroids0 : _updateCentroids(X, _randomLabels(X.size()));
        Labels labels;
        for (int t = 0; t < n_iters; ++t) {
            Labels next = _assignLabels(X, centroids);
            centroids = _updateCentroids(X, next);
            // The labels are compared after the centroid update, so centroids and labels belong
            // together when the loop ends. The first step has no earlier labels to compare.
            const bool repeated = t > 0 && next == labels;
            labels = std::move(next);
            if (repeated) {
                scanLog("\t\tpass:" + std::to_string(p) + " converged after " + std::to_string(t) +
                        " iterations");
                break;
            }
        }
        Grouping pass{std::move(centroids), std::move(labels)};
        if (equalSubGroups)
            pass = _equalizedSubGroups(X, pass.centroids, pass.labels);
        const double cost = _cost(X, pass.labels, pass.centroids);
        // The !best test keeps the first pass whatever its cost, so best is set before it is
        // dereferenced below.
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = std::move(pass);
        }
    }
    if (equalSubGroups) {
        *best = _equalizedSubGroups(X, best->centroids, best->labels);
        scanLog("K-Means clustering done! resulting cost=" + std::to_string(bestCost) + "\n\tresulting y=" +
                formatList(best->labels) + " \n\tresulting centroids=" + formatMatrix(best->centroids));
    }
    m_MU = std::move(best->centroids);
    return std::move(best->labels);
}

// Row lengths are checked too, so a matrix of the wrong shape given to setMU also counts as
// untrained.
bool KMeans_Cluster::trained() const {
    return m_MU.size() == std::size_t(K()) &&
           std::ranges::all_of(m_MU, [this](const auto& row) { return row.size() == std::size_t(D()); });
}

Matrix KMeans_Cluster::centroids() const {
    if (!trained())
        throw std::logic_error("KMeans: centroids read before the first fit");
    return m_MU;
}

Labels KMeans_Cluster::predict(const Matrix& X) const {
    if (!trained())
        throw std::logic_error("KMeans: predict() called before the first fit");
    requireSamples(X, std::size_t(D()));
    return _assignLabels(X, m_MU);
}

} // namespace recognition
