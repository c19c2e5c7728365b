#pragma once

#include "recognition/AbstractCluster.h"

#include <array>
#include <stdexcept>

namespace recognition {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// Raised when every pass of a Gaussian-mixture fit ended on a (nearly) singular covariance, so no model
// could be trained; the clusterer keeps the state it had before the call.
class GMMTrainingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gaussian-mixture clustering of three-feature samples by expectation-maximisation, several passes from
// K-means, given or random starts, finished by an equal-size step on Mahalanobis distances, so the
// returned labels always form groups of n / K. Samples hold three features whatever D says: D is kept as
// constructed, and the K-means start and the centroid update work on three.
class GMM_Cluster : public AbstractCluster {
public:
    GMM_Cluster(int K, int D, std::optional<std::uint64_t> seed = std::nullopt);

    // As the full form with use_kmeans_init on.
    Labels fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                       const std::optional<Matrix>& centroids0 = std::nullopt) override;

    // Throws std::invalid_argument on a broken contract (samples not of three finite values, n_iters < 1,
    // n_passes < 0, n not a multiple of K, start centroids of the wrong shape) and GMMTrainingError when
    // no pass succeeds or none was asked for.
    Labels fit_predict(const Matrix& X, int n_passes, int n_iters, bool equalSubGroups,
                       const std::optional<Matrix>& centroids0, bool use_kmeans_init);

    // MU as K rows of three values; throws std::logic_error "GMM model not trained yet." without MU.
    Matrix centroids() const override;

    // Means of the samples of each label, over three features.
    Matrix _updateCentroids(const Matrix& X, const Labels& labels) override;

    const std::optional<std::vector<double>>& PI() const { return m_PI; }
    const std::optional<std::vector<Vec3>>& MU() const { return m_MU; }
    const std::optional<std::vector<Mat3>>& COV() const { return m_COV; }
    void setPI(std::optional<std::vector<double>> pi) { m_PI = std::move(pi); }
    void setMU(std::optional<std::vector<Vec3>> mu) { m_MU = std::move(mu); }
    void setCOV(std::optional<std::vector<Mat3>> cov) { m_COV = std::move(cov); }

    Matrix _densities(const Matrix& X, const std::vector<Vec3>& MU, const std::vector<Mat3>& COV) const;
    Labels _predict(const Matrix& X, const std::vector<Vec3>& MU, const std::vector<Mat3>& COV) const;
    double _logLikelihood(const std::vector<double>& PI, const Matrix& densities) const;
    double _totalInClusterDistances(const Matrix& X, const Labels& labels, const std::vector<Vec3>& MU,
                                    const std::vector<Mat3>& COV) const;

    struct Grouping {
        Labels labels;
        double totalInClusterDistance;
    };
    Grouping _equalizedSubGroups(const Matrix& X, const std::vector<Vec3>& MU, const std::vector<Mat3>& COV);

    static double determinant(const Mat3& m);
    static Mat3 inverse(const Mat3& m);

private:
    static constexpr std::size_t kFeatures = 3;

    // A pass's mixture and the total in-cluster distance of its equal groups.
    struct Mixture {
        std::vector<double> PI;
        std::vector<Vec3> MU;
        std::vector<Mat3> COV;
        double distance;
    };
    // The start centroids, else K-means centroids, else the means of random labels.
    std::vector<Vec3> startMeans(const Matrix& X, const std::optional<Matrix>& centroids0,
                                 bool use_kmeans_init);
    // EM from the given means until the log-likelihood settles; none when a covariance becomes singular.
    std::optional<Mixture> trainPass(const Matrix& X, int p, int n_iters, bool equalSubGroups,
                                     std::vector<Vec3> means);
    // M-step: weights (unless held equal), means and covariances from the responsibilities r.
    static void maximise(const Matrix& X, const Matrix& r, bool equalSubGroups, Mixture& m);
    // Stores the best mixture, forces equal groups on its distances and keeps their means as MU.
    Labels keepEqualGroupsOf(const Matrix& X, Mixture best);

    std::optional<std::vector<double>> m_PI;
    std::optional<std::vector<Vec3>> m_MU;
    std::optional<std::vector<Mat3>> m_COV;
};

} // namespace recognition
