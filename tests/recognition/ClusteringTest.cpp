/*
 * These tests pin down K-means clustering, a Gaussian mixture and a standard scaler on small
 * matrices with one sample per row. Seeded blobs supply samples whose true groups are known, and
 * results are compared as groupings, because cluster numbers depend on the start. Both clusterers
 * can force groups of equal size, which several tests rely on. A model must be fitted before its
 * centroids, predictions or transforms are asked for, and bad input must end in an exception
 * rather than an answer. A log capture lets tests check the messages as well.
 */
#include "ScanLogCapture.h"
#include "recognition/GMM_Cluster.h"
#include "recognition/KMeans_Cluster.h"
#include "recognition/StandardScaler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>

using namespace recognition;

namespace {

// Samples around the given centres, `counts[k]` of them around centre k, spread `sigma`.
Matrix blobs(const Matrix& centres, const std::vector<int>& counts, double sigma, unsigned seed,
             Labels* truth = nullptr) {
    // A seed repeats the same samples with one standard library, but normal_distribution may draw
    // differently in another, so tests should not depend on exact values.
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    Matrix X;
    for (std::size_t k = 0; k < centres.size(); ++k)
        for (int i = 0; i < counts[k]; ++i) {
            auto s = centres[k];
            for (auto& v : s)
                v += noise(rng);
            X.push_back(s);
            // Labels are appended in sample order, so truth must start empty to line up with the
            // returned rows.
            if (truth)
                truth->push_back(int(k));
        }
    return X;
}

// The nearest two centres are 10 apart, twenty times the 0.5 spread used where the groups must be
// found without error.
const Matrix sixColours{{10, 0, 0}, {0, 10, 0}, {0, 0, 10}, {10, 10, 0}, {0, 10, 10}, {10, 0, 10}};

// True when `labels` equal `truth` up to a renaming of the clusters.
bool sameGrouping(const Labels& labels, const Labels& truth) {
    // Both directions are needed. Labels {0, 1} against truth {0, 0} pass the forward map, since
    // each label has one truth, and only the backward map sees that one group was split.
    std::map<int, int> forward, backward;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // emplace keeps an existing entry, so the first pairing stands and later samples are
        // checked against it.
        auto [f, newF] = forward.emplace(labels[i], truth[i]);
        auto [b, newB] = backward.emplace(truth[i], labels[i]);
        if (f->second != truth[i] || b->second != labels[i])
            return false;
    }
    return true;
}

} // namespace

TEST(KMeansCluster, OneClusterLabelsEverySampleZeroAtTheMean) {
    ScanLogCapture quiet;
    KMeans_Cluster km(1, 2, 7);
    const Labels labels = km.fit_predict({{0, 0}, {2, 4}, {4, 2}}, 3, 5, false);
    EXPECT_EQ(labels, (Labels{0, 0, 0}));
    // Each column's mean is 2: (0 + 2 + 4) / 3 and (0 + 4 + 2) / 3.
    EXPECT_EQ(km.centroids(), (Matrix{{2, 2}}));
}

TEST(KMeansCluster, EqualDistancesGoToTheLowerCluster) {
    KMeans_Cluster km(3, 1, 1);
    // Sample 1.0 is 2 away from every centroid, and 5.0 is 2 away from clusters 0 and 2, so both
    // ties go to cluster 0.
    EXPECT_EQ(km._assignLabels({{1.0}, {5.0}}, {{3.0}, {-1.0}, {3.0}}), (Labels{0, 0}));
}

TEST(KMeansCluster, AnEmptiedClusterIsReseededWithASample) {
    KMeans_Cluster km(3, 2, 3);
    const Matrix X{{1, 1}, {2, 2}, {9, 9}};
    // Label 7 names none of the three clusters, so clusters 1 and 2 have no members. Cluster 0 is
    // the mean of the first two samples, and the others may take whichever sample is picked.
    const Matrix c = km._updateCentroids(X, {0, 0, 7});
    EXPECT_EQ(c[0], (std::vector<double>{1.5, 1.5}));
    for (int k : {1, 2})
        EXPECT_NE(std::find(X.begin(), X.end(), c[std::size_t(k)]), X.end()) << "cluster " << k;
}

TEST(KMeansCluster, RepeatedLabelsEndThePassAfterOneIteration) {
    ScanLogCapture log;
    KMeans_Cluster km(2, 1, 5);
    // The given start already equals the means of {0, 1} and {10, 11}, so the labels cannot change
    // after the first assignment.
    km.fit_predict({{0}, {1}, {10}, {11}}, 1, 20, false, Matrix{{0.5}, {10.5}});
    EXPECT_TRUE(log.contains("pass:0 converged after 1 iterations"));
}

TEST(KMeansCluster, UnbalancedColoursStillFormEqualGroupsAtTheirMeans) {
    ScanLogCapture quiet;
    // Two colours are over-represented, as when glare makes some stickers of one face look like another.
    const Matrix X = blobs(sixColours, {12, 6, 9, 9, 9, 9}, 0.4, 11);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        KMeans_Cluster km(6, 3, seed);
        const Labels labels = km.fit_predict(X, 10, 20, true);
        // The 54 samples make nine per cluster, so a cluster that found all twelve of the first
        // colour has to give up three.
        EXPECT_EQ(_clusterSizes(labels, 6), std::vector<int>(6, 9)) << "seed " << seed;
        // This second clusterer only computes means. No group is empty, so no reseeding happens
        // and its different seed has no effect on the result.
        KMeans_Cluster meanOf(6, 3, 0);
        EXPECT_EQ(km.centroids(), meanOf._updateCentroids(X, labels))
            << "centroids are the equal groups' means";
    }
}

TEST(KMeansCluster, SeparatedColoursAreFoundAndAlreadyEqualGroupsPassUnchanged) {
    ScanLogCapture log;
    Labels truth;
    const Matrix X = blobs(sixColours, std::vector<int>(6, 9), 0.5, 4, &truth);
    KMeans_Cluster km(6, 3, 9);
    const Labels labels = km.fit_predict(X, 10, 20, true);
    EXPECT_TRUE(sameGrouping(labels, truth));
    EXPECT_TRUE(log.contains("(already equalized)"));

    // Equalizing groups that already hold nine each must change neither labels nor centroids, not
    // even by rounding.
    const auto same = km._equalizedSubGroups(X, km.centroids(), labels);
    EXPECT_EQ(same.labels, labels);
    EXPECT_EQ(same.centroids, km.centroids());
}

TEST(KMeansCluster, SameSeedSameResult) {
    ScanLogCapture quiet;
    // A spread of 3.0 makes the groups overlap, so the result can depend on the random start and
    // equal seeds are really put to the test.
    const Matrix X = blobs(sixColours, std::vector<int>(6, 4), 3.0, 2);
    KMeans_Cluster a(6, 3, 42), b(6, 3, 42);
    EXPECT_EQ(a.fit_predict(X, 4, 10, true), b.fit_predict(X, 4, 10, true));
}

TEST(KMeansCluster, BrokenContractsAreRejected) {
    ScanLogCapture quiet;
    KMeans_Cluster km(6, 3, 1);
    const Matrix X = blobs(sixColours, std::vector<int>(6, 2), 0.5, 1);
    EXPECT_THROW(km.centroids(), std::logic_error);
    EXPECT_THROW(km.predict(X), std::logic_error);
    // Eleven samples cannot be split into six equal groups.
    EXPECT_THROW(km.fit_predict(Matrix(X.begin(), X.end() - 1), 1, 1, true), std::invalid_argument);
    EXPECT_THROW(km.fit_predict(X, 0, 1, false), std::invalid_argument);
    EXPECT_THROW(km.fit_predict(X, 1, 0, false), std::invalid_argument);
    EXPECT_THROW(km.fit_predict({{1, 2}}, 1, 1, false), std::invalid_argument);
    // A given start needs one row per cluster, and here there is one row for six.
    EXPECT_THROW(km.fit_predict(X, 1, 1, false, Matrix{{0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(KMeans_Cluster(0, 3), std::invalid_argument);
}

TEST(KMeansCluster, OneClusterBeforeAFitHasNoCentroids) {
    KMeans_Cluster km(1, 3, 1);
    EXPECT_THROW(km.centroids(), std::logic_error);
    EXPECT_THROW(km.predict({{1, 2, 3}}), std::logic_error);
}

// NaN or an infinity in any feature used to come back as NaN centroids with no sign of trouble.
TEST(Clustering, FeaturesThatAreNotFiniteAreRefused) {
    ScanLogCapture quiet;
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double value : bad) {
        SCOPED_TRACE(value);
        Matrix X = blobs(sixColours, std::vector<int>(6, 2), 0.5, 1);
        // One bad value among 36 is enough for the whole fit to be refused.
        X[7][1] = value;
        KMeans_Cluster km(6, 3, 1);
        EXPECT_THROW(km.fit_predict(X, 2, 5, true), std::invalid_argument);
        Matrix start = sixColours;
        start[2][0] = value;
        // The samples are finite here, so the refusal must come from the start centroids.
        EXPECT_THROW(km.fit_predict(blobs(sixColours, std::vector<int>(6, 2), 0.5, 1), 1, 5, false, start),
                     std::invalid_argument);
        // A good fit has to come first: predict on an unfitted model throws a plain logic_error,
        // which does not match invalid_argument.
        km.fit_predict(blobs(sixColours, std::vector<int>(6, 2), 0.5, 1), 1, 5, false);
        EXPECT_THROW(km.predict({{0, value, 0}}), std::invalid_argument);
        GMM_Cluster gmm(6, 3, 1);
        EXPECT_THROW(gmm.fit_predict(X, 1, 5, true), std::invalid_argument);

        StandardScaler scaler;
        EXPECT_THROW(scaler.fit({{1, 2}, {value, 4}}), std::invalid_argument);
        // The refused fit above cannot serve the next two checks, so the scaler is fitted with
        // finite data first.
        scaler.fit({{1, 2}, {3, 5}});
        EXPECT_THROW(scaler.transform({{value, 1}}), std::invalid_argument);
        EXPECT_THROW(scaler.inverse_transform({{1, value}}), std::invalid_argument);
    }
}

TEST(GMMCluster, FindsBlobsAndKeepsWeightsEqualOnlyWithEqualGroups) {
    ScanLogCapture quiet;
    const Matrix centres{{0, 0, 0}, {8, 0, 0}, {0, 8, 8}};
    Labels truth;
    const Matrix X = blobs(centres, {30, 15, 15}, 1.0, 21, &truth);

    GMM_Cluster equal(3, 3, 5);
    equal.fit_predict(X, 3, 50, true);
    // The blobs hold 30, 15 and 15 samples, yet with equal groups the weights stay at one third.
    for (double pi : *equal.PI())
        EXPECT_DOUBLE_EQ(pi, 1.0 / 3.0);

    GMM_Cluster free(3, 3, 5);
    const Labels labels = free.fit_predict(X, 3, 50, false);
    std::vector<double> pis = *free.PI();
    // Component numbers depend on the start, so the weights are sorted: 15 / 60 = 0.25 comes first
    // and 30 / 60 = 0.5 last.
    std::sort(pis.begin(), pis.end());
    EXPECT_NEAR(pis[0], 0.25, 0.02);
    EXPECT_NEAR(pis[2], 0.5, 0.02);
    // The result is forced into equal groups whatever the weights say.
    EXPECT_EQ(_clusterSizes(labels, 3), (std::vector<int>{20, 20, 20}));
}

TEST(GMMCluster, SeparatedBlobsComeBackAsTheirGroups) {
    ScanLogCapture quiet;
    Labels truth;
    const Matrix X = blobs({{0, 0, 0}, {8, 0, 0}, {0, 8, 8}}, {20, 20, 20}, 1.0, 3, &truth);
    for (bool kmeansStart : {true, false}) {
        GMM_Cluster gmm(3, 3, 8);
        EXPECT_TRUE(sameGrouping(gmm.fit_predict(X, 4, 50, true, std::nullopt, kmeansStart), truth));
        EXPECT_EQ(gmm.centroids().size(), 3u);
    }
}

TEST(GMMCluster, EveryPassFailingIsReportedNotAnswered) {
    ScanLogCapture log;
    GMM_Cluster gmm(2, 3, 1);
    const Matrix same(4, std::vector<double>{1, 2, 3});
    // Identical samples have no spread, so the covariance determinant is zero and the pass breaks
    // off in its first iteration.
    EXPECT_THROW(gmm.fit_predict(same, 3, 10, true, Matrix{{1, 2, 3}, {1, 2, 3}}), GMMTrainingError);
    EXPECT_TRUE(log.contains("Error: failed to train GMM!"));
    EXPECT_TRUE(log.contains("failed due to too small determinants of COV after iterations t=1"));
    EXPECT_FALSE(gmm.MU().has_value()) << "a failed fit leaves no model behind";
    EXPECT_THROW(gmm.centroids(), std::logic_error);
}

TEST(GMMCluster, ZeroPassesSayNoPassWasRun) {
    ScanLogCapture log;
    GMM_Cluster gmm(2, 3, 1);
    // The message text is checked too, so the exception is caught by hand, and ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
        gmm.fit_predict(blobs({{0, 0, 0}}, {4}, 1, 1), 0, 10, true);
        ADD_FAILURE() << "a fit without passes answered labels";
    } catch (const GMMTrainingError& error) {
        EXPECT_STREQ(error.what(), "GMM: no pass was run (n_passes=0)");
    }
    EXPECT_TRUE(log.contains("Error: failed to train GMM! \n\tNo pass was run (n_passes=0)"));
    EXPECT_FALSE(log.contains("det(COV)"));
}

TEST(GMMCluster, SamplesHoldThreeFeaturesWhateverDSays) {
    ScanLogCapture quiet;
    Labels truth;
    const Matrix X = blobs({{0, 0, 0}, {8, 0, 0}, {0, 8, 8}}, {10, 10, 10}, 1.0, 3, &truth);
    // Both values differ from the three features of the samples: D() returns what was given, while
    // the centroids still have three columns.
    for (int D : {1, 5}) {
        for (bool kmeansStart : {true, false}) {
            SCOPED_TRACE(std::to_string(D) + (kmeansStart ? " K-means start" : " random start"));
            GMM_Cluster gmm(3, D, 8);
            EXPECT_TRUE(sameGrouping(gmm.fit_predict(X, 4, 50, true, std::nullopt, kmeansStart), truth));
            EXPECT_EQ(gmm.D(), D);
            EXPECT_EQ(gmm.centroids().front().size(), 3u);
            EXPECT_EQ(gmm._updateCentroids(X, truth).front().size(), 3u);
        }
        GMM_Cluster gmm(3, D, 8);
        // Rows as wide as D are refused when D is not 3. Thirty rows divide evenly by three
        // clusters, so the width is the only reason.
        EXPECT_THROW(gmm.fit_predict(Matrix(30, std::vector<double>(std::size_t(D), 1.0)), 1, 5, true),
                     std::invalid_argument);
    }
}

TEST(GMMCluster, BrokenContractsAreRejected) {
    GMM_Cluster gmm(2, 3, 1);
    EXPECT_THROW(gmm.fit_predict({{1, 2}, {3, 4}}, 1, 1, true), std::invalid_argument);
    // The width is right here, but three samples cannot form two equal groups.
    EXPECT_THROW(gmm.fit_predict({{1, 2, 3}, {3, 4, 5}, {5, 6, 7}}, 1, 1, true), std::invalid_argument);
    EXPECT_THROW(gmm.fit_predict({{1, 2, 3}, {3, 4, 5}}, 1, 0, true), std::invalid_argument);
}

TEST(StandardScaler, StandardisesAndMapsBack) {
    ScanLogCapture quiet;
    StandardScaler scaler;
    const Matrix X{{1, 10}, {2, 20}, {3, 60}};
    const Matrix t = scaler.fit(X).transform(X);
    // Column 0 has mean 2 and deviation sqrt((1 + 0 + 1) / 2) = 1, so the value 1 becomes -1.
    EXPECT_DOUBLE_EQ(t[0][0], -1.0);
    EXPECT_DOUBLE_EQ(t[1][0] + t[2][0] + t[0][0], 0.0);
    // Column 1 has mean 30, and its squared differences are divided by n - 1 = 2, not by 3.
    EXPECT_DOUBLE_EQ((*scaler.STD())[1], std::sqrt((400.0 + 100.0 + 900.0) / 2.0));
    const Matrix back = scaler.inverse_transform(t);
    for (std::size_t i = 0; i < X.size(); ++i)
        for (std::size_t j = 0; j < 2; ++j)
            EXPECT_NEAR(back[i][j], X[i][j], 1e-12);
}

TEST(StandardScaler, AConstantColumnLeavesEveryColumnUnscaled) {
    ScanLogCapture quiet;
    StandardScaler scaler;
    // Column 1 has zero deviation, which cannot be divided by. The whole transform then passes
    // values through, so 3 is not even centred on column 0's mean.
    scaler.fit({{1, 5}, {2, 5}, {4, 5}});
    EXPECT_EQ(scaler.transform({{3, 7}}), (Matrix{{3, 7}}));
    // A new fit replaces the old one, and a constant column reports a deviation of exactly zero.
    scaler.fit({{1, 5}, {1, 5}});
    EXPECT_EQ(*scaler.STD(), (std::vector<double>{0, 0}));
}

TEST(StandardScaler, MisuseIsAnError) {
    ScanLogCapture quiet;
    StandardScaler scaler;
    try {
        scaler.transform({{1, 2}});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not fit() yet!");
    }
    // With n - 1 as divisor, a single sample has no deviation.
    EXPECT_THROW(scaler.fit({{1, 2}}), std::invalid_argument);
    scaler.fit({{1, 2}, {3, 5}});
    // The fit fixed the width at two columns, so a row of three is refused.
    EXPECT_THROW(scaler.transform({{1, 2, 3}}), std::invalid_argument);
}
