/*
 * Fits a mixture of K Gaussians to three-value samples and returns labels in equal groups.
 * fit_predict runs several passes; for each one startMeans supplies the means and trainPass
 * alternates the E-step (_densities, responsibilities) with the M-step (maximise) until the
 * log-likelihood settles or a covariance turns singular. The surviving pass with the smallest
 * equal-group distance wins, not the one with the highest likelihood. keepEqualGroupsOf then
 * stores that mixture, regroups the samples and replaces the means. The members change only there,
 * after training has succeeded, so a throwing fit leaves them as they were.
 */
#include "recognition/GMM_Cluster.h"

#include "recognition/KMeans_Cluster.h"
#include "recognition/ScanLog.h"

#include <cmath>
#include <limits>
#include <string>

namespace recognition {
namespace {

constexpr double twoPiToTheThreeHalves = 15.749609945722419;
// At or below this a covariance counts as singular: the samples of a component then lie almost on
// a plane, a line or a point, and dividing by the determinant in inverse() and _densities() would
// give huge or infinite values.
constexpr double minDeterminant = 1e-16;
constexpr double llhTolerance = 1e-6;

// Reads three elements unchecked, so the row must hold at least three values.
Vec3 toVec3(const std::vector<double>& v) {
    return {v[0], v[1], v[2]};
}

Mat3 identity() {
    return {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
}

// Computes d^T * inv * d, the squared distance measured in units of the component's spread. With
// an identity matrix it is the plain squared distance: d = (1, 2, 0) gives 1 + 4 + 0 = 5.
double mahalanobisSquared(const std::vector<double>& x, const Vec3& mu, const Mat3& inv) {
    const Vec3 d{x[0] - mu[0], x[1] - mu[1], x[2] - mu[2]};
    double sum = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            sum += d[r] * inv[r][c] * d[c];
    return sum;
}

std::vector<Mat3> inverses(const std::vector<Mat3>& cov) {
    std::vector<Mat3> out;
    out.reserve(cov.size());
    for (const auto& m : cov)
        out.push_back(GMM_Cluster::inverse(m));
    return out;
}

// NaN must fail too, hence the negated comparison.
bool singular(double det) {
    return !(det > minDeterminant);
}

std::string sizesText(const Labels& labels, int K) {
    return formatList(_clusterSizes(labels, K));
}

// True, with the failure lines logged, when a covariance of the pass is (nearly) singular.
bool singularAt(const std::vector<Mat3>& COV, const std::string& pass, int t) {
    std::vector<double> dets;
    bool fail = false;
    for (const auto& c : COV) {
        // Determinants are collected even after one has failed, so that the log line lists the
        // value of each component.
        dets.push_back(GMM_Cluster::determinant(c));
        fail = fail || singular(dets.back());
    }
    if (fail) {
        scanLog("Pass [" + pass + "] failed due to too small determinants of COV after iterations t=" +
                std::to_string(t) + "!\n\t" + formatList(dets));
        scanLog("\tpass [" + pass + "] failed!");
    }
    return fail;
}

// E-step: each component's share of each sample, the shares of a sample adding up to 1.
Matrix responsibilities(const Matrix& densities, const std::vector<double>& PI) {
    Matrix r(densities.size(), std::vector<double>(PI.size()));
    for (std::size_t i = 0; i < densities.size(); ++i) {
        double total = 0.0;
        for (std::size_t k = 0; k < PI.size(); ++k)
            total += (r[i][k] = PI[k] * densities[i][k]);
        // If all densities of a sample underflow to 0, total is 0 and the shares become NaN. They
        // spread through maximise into the covariances, where the singular test catches them and
        // the pass ends.
        for (auto& v : r[i])
            v /= total;
    }
    return r;
}

// Mean of each equal group: its members' sum over the size every group has.
std::vector<Vec3> equalGroupMeans(const Matrix& X, const Labels& labels, std::size_t K) {
    // Holds only for labels that form equal groups of a sample count divisible by K; 54 samples
    // with K = 6 are divided by 9 in each group, without counting members.
    const double groupSize = double(X.size() / K);
    std::vector<Vec3> means(K, Vec3{0, 0, 0});
    for (std::size_t i = 0; i < X.size(); ++i)
        for (int d = 0; d < 3; ++d)
            means[std::size_t(labels[i])][d] += X[i][std::size_t(d)];
    for (auto& m : means)
        for (auto& v : m)
            v /= groupSize;
    return means;
}

} // namespace

GMM_Cluster::GMM_Cluster(int K, int D, std::optional<std::uint64_t> seed) : AbstractCluster(K, D, seed) {}

// Expansion along the first row; a negative or NaN result is possible through rounding or bad
// input and is treated as singular by the caller's test.
double GMM_Cluster::determinant(const Mat3& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Transposed cofactors over the determinant, which is why the indices in the off-diagonal terms
// look swapped. There is no check for a zero determinant: trainPass tests the covariances before
// anything inverts them. For a diagonal of 2, 4, 5 the determinant is 40 and the first entry 20 /
// 40 = 0.5.
Mat3 GMM_Cluster::inverse(const Mat3& m) {
    const double det = determinant(m);
    Mat3 inv;
    inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return inv;
}

// One row per sample and one column per component, without the weights PI, which the callers
// apply. The inverse and the norm depend on the component alone, so they are computed once outside
// the sample loop. At the mean of a component with identity covariance the density is 1 / 15.75,
// about 0.063.
Matrix GMM_Cluster::_densities(const Matrix& X, const std::vector<Vec3>& MU,
                               const std::vector<Mat3>& COV) const {
    const auto inv = inverses(COV);
    Matrix densities(X.size(), std::vector<double>(MU.size()));
    for (std::size_t k = 0; k < MU.size(); ++k) {
        const double norm = twoPiToTheThreeHalves * std::sqrt(determinant(COV[k]));
        for (std::size_t i = 0; i < X.size(); ++i)
            densities[i][k] = std::exp(-0.5 * mahalanobisSquared(X[i], MU[k], inv[k])) / norm;
    }
    return densities;
}

// Picks the component with the highest density, leaving PI out of the choice. The strict
// comparison gives a tie to the lower index. Group sizes are free here; equal sizes come from
// _equalizedSubGroups.
Labels GMM_Cluster::_predict(const Matrix& X, const std::vector<Vec3>& MU,
                             const std::vector<Mat3>& COV) const {
    const Matrix densities = _densities(X, MU, COV);
    Labels labels(X.size(), 0);
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t k = 1; k < MU.size(); ++k)
            if (densities[i][k] > densities[i][std::size_t(labels[i])])
                labels[i] = int(k);
    return labels;
}

// Sums the natural log of each sample's weighted density. Logs are added because the product of
// many small densities would underflow. A sample with zero density everywhere makes the result
// minus infinity.
double GMM_Cluster::_logLikelihood(const std::vector<double>& PI, const Matrix& densities) const {
    double llh = 0.0;
    for (const auto& row : densities) {
        double mix = 0.0;
        for (std::size_t k = 0; k < PI.size(); ++k)
            mix += PI[k] * row[k];
        llh += std::log(mix);
    }
    return llh;
}

// Despite the name this is a root mean square: squared distances of 1 and 7 give sqrt(8 / 2) = 2.
// X must not be empty, and each label must index MU and COV.
double GMM_Cluster::_totalInClusterDistances(const Matrix& X, const Labels& labels,
                                             const std::vector<Vec3>& MU,
                                             const std::vector<Mat3>& COV) const {
    const auto inv = inverses(COV);
    double sum = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const auto k = std::size_t(labels[i]);
        sum += mahalanobisSquared(X[i], MU[k], inv[k]);
    }
    return std::sqrt(sum / double(X.size()));
}

// Labels each sample with its nearest component first and forces equal sizes only if those groups
// are uneven. Distances are kept for all components, since the forced assignment may have to give
// a sample a component that is not its nearest.
GMM_Cluster::Grouping GMM_Cluster::_equalizedSubGroups(const Matrix& X, const std::vector<Vec3>& MU,
                                                       const std::vector<Mat3>& COV) {
    const auto inv = inverses(COV);
    Matrix distances(X.size(), std::vector<double>(MU.size()));
    Labels nearest(X.size(), 0);
    for (std::size_t i = 0; i < X.size(); ++i) {
        for (std::size_t k = 0; k < MU.size(); ++k) {
            distances[i][k] = mahalanobisSquared(X[i], MU[k], inv[k]);
            if (distances[i][k] < distances[i][std::size_t(nearest[i])])
                nearest[i] = int(k);
        }
    }
    // Exact only when the sample count is a multiple of K, which fit_predict checks up front.
    const std::size_t cap = X.size() / std::size_t(K());
    bool equal = true;
    for (int size : _clusterSizes(nearest, K()))
        equal = equal && std::size_t(size) == cap;
    // With each sample already at its nearest component, no other grouping can have a smaller sum
    // of distances, so the assignment step is skipped.
    if (equal) {
        const double distance = _totalInClusterDistances(X, nearest, MU, COV);
        scanLog("\t\t_equalizedSubGroups()! total_in_cluster_distances=" + std::to_string(distance) +
                " (already equalized) ");
        return {std::move(nearest), distance};
    }
    Labels labels = greedyEqualAssignment(distances, K());
    const double distance = _totalInClusterDistances(X, labels, MU, COV);
    return {std::move(labels), distance};
}

Labels GMM_Cluster::fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                                const std::optional<Matrix>& centroids0) {
    return fit_predict(X, n_passes, n_iters, equalSubGroups, centroids0, true);
}

Labels GMM_Cluster::fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                                const std::optional<Matrix>& centroids0, bool use_kmeans_init) {
    requireSamples(X, kFeatures);
    if (n_passes < 0 || n_iters < 1)
        throw std::invalid_argument("GMM: n_passes must be at least 0 and n_iters at least 1");
    if (X.size() % std::size_t(K()) != 0)
        throw std::invalid_argument("GMM: the sample count must be a multiple of K");
    if (centroids0)
        requireCentroids(*centroids0, kFeatures);

    scanLog("Clustering training with GMM model.\n\tX.count=" + std::to_string(X.size()));
    std::optional<Mixture> best;
    // Start means are made anew for each pass, so K-means and random starts can differ between
    // passes, while given centroids start each pass from the same point. A failed pass is passed
    // over, and on equal distances the earlier pass stays.
    for (int p = 0; p < n_passes; ++p) {
        scanLog("\tGMM pass [" + std::to_string(p) + "]:");
        std::optional<Mixture> pass =
            trainPass(X, p, n_iters, equalSubGroups, startMeans(X, centroids0, use_kmeans_init));
        if (pass && (!best || pass->distance < best->distance))
            best = std::move(pass);
    }
    if (!best) {
        // With no pass to run nothing failed on a determinant; say what did happen.
        const std::string reason =
            n_passes == 0 ? "No pass was run (n_passes=0)" : "All passes failed for det(COV)==0.0";
        scanLog("Error: failed to train GMM! \n\t" + reason);
        throw GMMTrainingError(n_passes == 0 ? "GMM: no pass was run (n_passes=0)"
                                             : "GMM: every pass failed on a singular covariance");
    }
    return keepEqualGroupsOf(X, std::move(*best));
}

std::vector<Vec3> GMM_Cluster::startMeans(const Matrix& X, const std::optional<Matrix>& centroids0,
                                          bool use_kmeans_init) {
    std::vector<Vec3> MU;
    if (centroids0) {
        for (const auto& c : *centroids0)
            MU.push_back(toVec3(c));
    } else if (use_kmeans_init) {
        // The seed is drawn from this clusterer's own random numbers, so successive passes hand
        // K-means different seeds.
        KMeans_Cluster kmeans(K(), int(kFeatures), randomBelow(std::numeric_limits<std::uint32_t>::max()));
        kmeans.fit_predict(X, 6, 10, true);
        for (const auto& c : kmeans.centroids())
            MU.push_back(toVec3(c));
        scanLog("GMM:: initialize MU_pass_i with result of KMeans clustering");
    } else {
        const Labels y0 = _randomLabels(X.size());
        for (const auto& c : _updateCentroids(X, y0))
            MU.push_back(toVec3(c));
        scanLog("GMM:: initialize MU_pass_i with random labels \n\ty0=" + formatList(y0));
    }
    return MU;
}

std::optional<GMM_Cluster::Mixture> GMM_Cluster::trainPass(const Matrix& X, int p, int n_iters,
                                                           bool equalSubGroups, std::vector<Vec3> means) {
    const auto K_ = std::size_t(K());
    const std::string pass = std::to_string(p);
    // Equal weights and identity covariances make the first E-step depend on plain distances to
    // the start means alone. Their determinant is 1, so the first singular test passes.
    Mixture m{std::vector<double>(K_, 1.0 / double(K_)), std::move(means), std::vector<Mat3>(K_, identity()),
              0.0};
    double previousLLH = 0.0;
    double llh = 0.0;
    for (int t = 0; t < n_iters; ++t) {
        if (singularAt(m.COV, pass, t))
            return std::nullopt;
        // These densities belong to the mixture before the M-step; they are also used for the
        // log-likelihood below, together with the weights after it.
        const Matrix densities = _densities(X, m.MU, m.COV);
        maximise(X, responsibilities(densities, m.PI), equalSubGroups, m);
        llh = _logLikelihood(m.PI, densities);
        // The first iteration has nothing to compare with: previousLLH is still 0, and a first
        // value of -250 would look like a fall and end the training at once. Later a fall, or a
        // change under the tolerance, ends it.
        if (t >= 1 && (llh < previousLLH || std::abs(llh - previousLLH) < llhTolerance)) {
            scanLog("\tpass [" + pass + "] GMM model training converged after " + std::to_string(t) +
                    " iterations!\n\t\tLLH=" + std::to_string(llh));
            break;
        }
        previousLLH = llh;
    }
    // The last M-step can itself leave a singular covariance; such a model cannot be scored.
    if (singularAt(m.COV, pass, n_iters))
        return std::nullopt;

    const Grouping equalized = _equalizedSubGroups(X, m.MU, m.COV);
    // Free labels serve only the log; the pass is judged by the distance of the equal groups.
    const Labels predicted = _predict(X, m.MU, m.COV);
    scanLog("\tpass [" + pass + "] succeed with LLH=" + std::to_string(llh) +
            " \n\ttotal_in_cluster_distances=" + std::to_string(equalized.totalInClusterDistance) +
            " \n\ty_pred=" + formatList(predicted) + " \n\ty_counts=" + sizesText(predicted, K()) +
            " \n\ty_counts_equalized=" + sizesText(equalized.labels, K()));
    m.distance = equalized.totalInClusterDistance;
    return m;
}

Labels GMM_Cluster::keepEqualGroupsOf(const Matrix& X, Mixture best) {
    m_PI = std::move(best.PI);
    m_MU = std::move(best.MU);
    m_COV = std::move(best.COV);
    const Labels predicted = _predict(X, *m_MU, *m_COV);
    scanLog("\n\nGMM training completed!");
    scanLog("\ty_pred=" + formatList(predicted) + " \n\ty_counts=" + sizesText(predicted, K()) +
            " \n\tLLH=" + std::to_string(_logLikelihood(*m_PI, _densities(X, *m_MU, *m_COV))));
    scanLog("GMM:: equalization...");
    // Must run before MU is overwritten, since the grouping needs the means that belong to these
    // covariances. Afterwards MU holds the equal groups' means while PI and COV remain those of
    // the EM fit.
    Grouping result = _equalizedSubGroups(X, *m_MU, *m_COV);
    m_MU = equalGroupMeans(X, result.labels, std::size_t(K()));
    scanLog("\ty=" + formatList(result.labels) + " \n\ty_counts_equalized=" + sizesText(result.labels, K()) +
            " \n\ttotal_in_cluster_distances=" + std::to_string(result.totalInClusterDistance));
    return std::move(result.labels);
}

// Nk is the component's soft sample count, the sum of its shares. If it is 0 the divisions give
// NaN, which the next singular test rejects.
void GMM_Cluster::maximise(const Matrix& X, const Matrix& r, bool equalSubGroups, Mixture& m) {
    const std::size_t n = X.size();
    for (std::size_t k = 0; k < m.MU.size(); ++k) {
        double Nk = 0.0;
        Vec3 mu{0, 0, 0};
        for (std::size_t i = 0; i < n; ++i) {
            Nk += r[i][k];
            for (int d = 0; d < 3; ++d)
                mu[d] += r[i][k] * X[i][std::size_t(d)];
        }
        for (auto& v : mu)
            v /= Nk;
        // Deviations are taken from the new mean, not from the one in m.MU, so the mean has to be
        // finished first.
        Mat3 cov{};
        for (std::size_t i = 0; i < n; ++i)
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    cov[a][b] += r[i][k] * (X[i][std::size_t(a)] - mu[a]) * (X[i][std::size_t(b)] - mu[b]);
        for (auto& row : cov)
            for (auto& v : row)
                v /= Nk;
        // Skipped for equal groups, so the weights stay at the 1 / K set by trainPass. Otherwise a
        // soft count of 9 out of 54 gives 9 / 54, about 0.167.
        if (!equalSubGroups)
            m.PI[k] = Nk / double(n);
        m.MU[k] = mu;
        m.COV[k] = cov;
    }
}

Matrix GMM_Cluster::_updateCentroids(const Matrix& X, const Labels& labels) {
    return centroidsOf(X, labels, kFeatures);
}

// Depends on MU alone, so means put in through setMU are returned without a fit.
Matrix GMM_Cluster::centroids() const {
    if (!m_MU)
        throw std::logic_error("GMM model not trained yet.");
    Matrix out;
    for (const auto& m : *m_MU)
        out.push_back({m[0], m[1], m[2]});
    return out;
}

} // namespace recognition
