/*
 * Downloads a JSON list of applications, then one icon for each entry, and keeps the finished list
 * for later callers. loadAppInfoList() answers at once from the held list or hands the request to
 * Download, whose steps run one at a time on a serial queue: request() starts download(),
 * listArrived() parses the reply and asks for the icons, iconArrived() counts them down and
 * finish() publishes the list. An error on that path goes to fail(), which drops the partial list
 * and lets a later request start over. Album pictures go through the same get() but are not kept.
 */
#include "engagement/MoreAppListManager.h"

#include "engagement/AppInfoListParser.h"
#include "engagement/SerialQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <map>
#include <utility>
#include <vector>

namespace {

using foundation::logLine;

// Decoded icons and albums are small; a picture that claims more memory than this is refused by the reader.
constexpr int iconAllocationLimitMB = 64;

// Only the formats pictures are published in: other decoders (SVG among them) are surface a picture never
// needs.
std::optional<QImage> decodePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // This is a static setting of QImageReader, so it holds for the whole process and not just
    // this reader. At 4 bytes a pixel, a 5000 by 5000 picture needs about 95 MB and is refused.
    reader.setAllocationLimit(iconAllocationLimitMB);
    // The format is found by looking at the content before anything is decoded, so a refused
    // format never reaches read().
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

// The mutex guards both fields. The settings are read only when the instance is created, so
// changing them later does not affect an existing manager.
struct Shared {
    std::mutex mutex;
    MoreAppListManager::Settings settings;
    std::shared_ptr<MoreAppListManager> instance;
};

Shared& shared() {
    static Shared state;
    return state;
}

} // namespace

// The download and its result. The held list is guarded by a mutex because callers read it from any thread;
// everything else is touched only on the serial queue.
class MoreAppListManager::Download : public std::enable_shared_from_this<Download> {
public:
    Download(Settings settings, AppInfoListAddress address, std::function<AppFilter()> currentFilter)
        : m_settings(std::move(settings)), m_address(std::move(address)),
          m_currentFilter(std::move(currentFilter)), m_queue(QStringLiteral("SerialQueue")) {}

    ~Download() {
        // The network manager and its replies belong to the queue's thread, so they are aborted
        // and destroyed there while the destructor waits. Tasks that run after this one see
        // m_shuttingDown and return without calling their completions.
        m_queue.runAndWait([this] {
            m_shuttingDown = true;
            abortAll();
            m_network.reset();
        });
    }

    std::shared_ptr<const AppsInfoList> held() const {
        std::lock_guard lock(m_mutex);
        return m_held;
    }

    // Works in two tasks: the first answers from the held list or stores the completion, the
    // second starts a download unless one is running. Callers who ask during a download therefore
    // just join m_completions.
    void request(Completion completion) {
        m_queue.post([this, completion = std::move(completion)] {
            if (m_shuttingDown)
                return;
            if (const auto list = held())
                completion({list, {}});
            else
                m_completions.push_back(completion);
        });
        m_queue.post([this] {
            if (m_shuttingDown || m_inDownloading)
                return;
            m_inDownloading = true;
            download();
        });
    }

    void fetchPicture(QUrl url, PictureCompletion completion) {
        m_queue.post([this, url = std::move(url), completion = std::move(completion)] {
            if (m_shuttingDown)
                return;
            get(url, m_settings.albumSizeCap,
                [completion](const QByteArray& body, const std::string& failure) {
                    if (!failure.empty())
                        logLine("MoreAppListManager:: album picture: " + failure);
                    completion(failure.empty() ? decodePicture(body) : std::nullopt);
                });
        });
    }

private:
    using ReplyHandler = std::function<void(const QByteArray& body, const std::string& failure)>;

    // A request in flight. The abortReason is empty unless abortPending() ended the request, and
    // then replaces Qt's own error text.
    struct Pending {
        QNetworkReply* reply;
        std::string abortReason;
    };

    void download() {
        get(m_address.listUrl(), m_settings.listSizeCap,
            [this](const QByteArray& body, const std::string& failure) { listArrived(body, failure); });
    }

    void listArrived(const QByteArray& body, const std::string& failure) {
        if (!failure.empty())
            return fail(failure);
        if (body.isEmpty())
            return fail("the list reply is empty");
        // The filter is fetched here, when the list has arrived, so one set while the list was
        // still on its way already counts.
        AppInfoListParse parse = parseAppInfoList(body, m_settings.runningBundleID, m_currentFilter());
        if (!parse.parsed)
            return fail(parse.failure);
        logLine("MoreAppListManager:: AppInfoList.json downloaded!");
        if (parse.parsed->list.appsInfoItems.empty())
            return answerWithNoApp();
        m_building = std::make_shared<AppsInfoList>(std::move(parse.parsed->list));
        // The parse must give one icon name for each item, in the same order: the countdown starts
        // from the number of items, while the loop runs over the names and uses their index to
        // pick the item.
        m_iconsLeft = m_building->appsInfoItems.size();
        const std::vector<std::string>& iconNames = parse.parsed->iconFileNames;
        for (std::size_t index = 0; index < iconNames.size(); ++index) {
            const auto url = m_address.iconUrl(iconNames[index]);
            // Icons asked for in earlier rounds of the loop may be in flight here; fail() aborts
            // them.
            if (!url)
                return fail("no address for the icon \"" + iconNames[index] + "\"");
            get(*url, m_settings.iconSizeCap,
                [this, index](const QByteArray& body, const std::string& failure) {
                    iconArrived(index, body, failure);
                });
        }
    }

    void iconArrived(std::size_t index, const QByteArray& body, const std::string& failure) {
        const std::string entry = "icon of entry " + std::to_string(index) + ": ";
        if (!failure.empty())
            return fail(entry + failure);
        auto image = decodePicture(body);
        if (!image)
            return fail(entry + "no PNG or JPEG picture");
        m_building->appsInfoItems[index].appImage = std::move(*image);
        // Icons may arrive in any order, since the index tells where each belongs. With three
        // entries the counter goes 2, 1, 0, and the last arrival publishes the list.
        if (--m_iconsLeft == 0)
            finish();
    }

    // Leaves m_inDownloading set on purpose of the rule in request(): with a list held, no further
    // download may start.
    void finish() {
        logLine("MoreAppListManager:: All app info downloaded!");
        std::shared_ptr<const AppsInfoList> list = std::exchange(m_building, nullptr);
        {
            // The lock ends before the completions run, because a completion may call
            // loadAppInfoList(), which takes the same non-recursive mutex in held(). Publishing
            // first lets such a call be answered at once.
            std::lock_guard lock(m_mutex);
            m_held = list;
        }
        for (const Completion& completion : std::exchange(m_completions, {}))
            completion({list, {}});
    }

    // A good list that names no app to show: the waiting callers hear an empty list, and nothing is kept,
    // so that a later request looks again.
    void answerWithNoApp() {
        logLine("MoreAppListManager:: no app to show in the list");
        m_inDownloading = false;
        const auto list = std::make_shared<const AppsInfoList>();
        for (const Completion& completion : std::exchange(m_completions, {}))
            completion({list, {}});
    }

    void fail(const std::string& reason) {
        logLine("MoreAppListManager:: download failed: " + reason);
        // Requests are dropped before the partial list, so no late icon can reach iconArrived()
        // when m_building is null.
        abortAll();
        m_building.reset();
        m_inDownloading = false;
        for (const Completion& completion : std::exchange(m_completions, {}))
            completion({nullptr, reason});
    }

    // Starts one request and calls the handler on the queue with either the body or a non-empty
    // failure text. The handler is not called for a request that abortAll() has dropped.
    void get(const QUrl& url, std::int64_t sizeCap, ReplyHandler handler) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
        // Made on the queue's thread, so that its replies report there.
        if (!m_network)
            m_network = std::make_unique<QNetworkAccessManager>();
        QNetworkReply* reply = m_network->get(request);
        const std::uint64_t id = ++m_lastRequestId;
        m_pending.emplace(id, Pending{reply, {}});
        scheduleTimeout(id);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this, id, sizeCap](qint64 received, qint64 total) {
                             // The total is -1 while the server has not told the length, so then
                             // only the received bytes count. A reply of exactly sizeCap bytes
                             // passes.
                             if (received > sizeCap || total > sizeCap)
                                 abortPending(id, "the reply is larger than " + std::to_string(sizeCap) +
                                                      " bytes");
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply,
                         [this, id, reply, handler = std::move(handler)] {
                             const auto found = m_pending.find(id);
                             // No entry means abortAll() took the request away, and it disposes of
                             // the reply itself.
                             if (found == m_pending.end())
                                 return;
                             std::string failure = std::move(found->second.abortReason);
                             // The entry goes before the handler runs, so a handler that ends in
                             // fail() does not abort its own finished reply. The reply is still
                             // readable below, as deleteLater() waits for the event loop.
                             m_pending.erase(found);
                             reply->deleteLater();
                             if (failure.empty() && reply->error() != QNetworkReply::NoError)
                                 failure = "Error: " + reply->errorString().toStdString() + "!";
                             handler(failure.empty() ? reply->readAll() : QByteArray(), failure);
                         });
    }

    // The time-out runs on the main run loop's monotonic clock, which tests drive by hand.
    void scheduleTimeout(std::uint64_t id) {
        // A weak reference, so that a waiting timer does not keep the download alive. The timer is
        // not cancelled when the reply arrives; ids are not reused, so it then finds no entry and
        // does nothing. It limits the whole request, not just the wait for the first byte.
        const std::weak_ptr<Download> weak = weak_from_this();
        const double timeout = m_settings.timeoutSeconds;
        foundation::RunLoop::main().post([weak, id, timeout] {
            foundation::RunLoop::main().postAfter(timeout, [weak, id, timeout] {
                if (const auto self = weak.lock()) {
                    self->m_queue.post([download = self.get(), id, timeout] {
                        // QString::number writes 60.0 as "60", where std::to_string would write
                        // "60.000000".
                        download->abortPending(id, "no answer within " +
                                                       QString::number(timeout).toStdString() + " s");
                    });
                }
            });
        });
    }

    void abortPending(std::uint64_t id, std::string reason) {
        const auto found = m_pending.find(id);
        if (found == m_pending.end())
            return;
        // The reason must be stored first: abort() emits finished at once, and that handler reads
        // the reason and erases the entry, after which the iterator is invalid.
        found->second.abortReason = std::move(reason);
        found->second.reply->abort();
    }

    void abortAll() {
        // Emptying the map before the aborts makes the finished handlers find no entry and return;
        // it also keeps them from erasing entries during this loop.
        for (auto& [id, pending] : std::exchange(m_pending, {})) {
            pending.reply->abort();
            pending.reply->deleteLater();
        }
    }

    const Settings m_settings;
    const AppInfoListAddress m_address;
    const std::function<AppFilter()> m_currentFilter;

    mutable std::mutex m_mutex;
    // Null until a list with all its icons is complete. The list is const from then on, so readers
    // need the mutex only to copy the pointer.
    std::shared_ptr<const AppsInfoList> m_held;

    std::vector<Completion> m_completions;
    bool m_inDownloading{false};
    bool m_shuttingDown{false};
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::map<std::uint64_t, Pending> m_pending;
    std::uint64_t m_lastRequestId{0};
    std::shared_ptr<AppsInfoList> m_building;
    std::size_t m_iconsLeft{0};

    // Last, so that it is joined before the state its tasks use goes away.
    SerialQueue m_queue;
};

MoreAppListManager::MoreAppListManager(Settings settings)
    : m_address(AppInfoListAddress::fromBase(settings.baseAddress, settings.allowPlainHttpOnLoopback)) {
    if (!m_address && !settings.baseAddress.isEmpty())
        logLine("MoreAppListManager:: unusable base address \"" +
                settings.baseAddress.toString().toStdString() + "\", the list stays empty");
    // m_download exists exactly when m_address has a value; loadAppAlbumPicture() relies on this
    // and checks the address alone.
    if (m_address)
        m_download =
            std::make_shared<Download>(std::move(settings), *m_address, [this] { return appFilterOut(); });
}

MoreAppListManager::~MoreAppListManager() = default;

std::shared_ptr<MoreAppListManager> MoreAppListManager::sharedInstance() {
    std::lock_guard lock(shared().mutex);
    if (!shared().instance)
        shared().instance = std::make_shared<MoreAppListManager>(shared().settings);
    return shared().instance;
}

// With a null manager, the next sharedInstance() creates a new one from the current shared
// settings.
void MoreAppListManager::setSharedInstance(std::shared_ptr<MoreAppListManager> manager) {
    std::lock_guard lock(shared().mutex);
    shared().instance = std::move(manager);
}

void MoreAppListManager::setSharedSettings(Settings settings) {
    std::lock_guard lock(shared().mutex);
    shared().settings = std::move(settings);
}

MoreAppListManager::AppFilter MoreAppListManager::appFilterOut() const {
    // Returns a copy, so the caller runs the filter without holding the lock.
    std::lock_guard lock(m_filterMutex);
    return m_filter;
}

void MoreAppListManager::setAppFilterOut(AppFilter filter) {
    std::lock_guard lock(m_filterMutex);
    m_filter = std::move(filter);
}

void MoreAppListManager::loadAppInfoList(Completion completion) {
    logLine("MoreAppListManager:: loadAppInfoList()!");
    if (!m_download) {
        // A non-null empty list counts as success, so callers can tell it from a failed download.
        static const auto emptyList = std::make_shared<const AppsInfoList>();
        completion({emptyList, {}});
        return;
    }
    if (const auto list = m_download->held()) {
        completion({list, {}});
        return;
    }
    logLine("MoreAppListManager:: Start downloading app info...");
    m_download->request(std::move(completion));
}

void MoreAppListManager::loadAppAlbumPicture(const std::string& fileName, PictureCompletion completion) {
    const std::optional<QUrl> url = m_address ? m_address->albumUrl(fileName) : std::nullopt;
    if (!url) {
        completion(std::nullopt);
        return;
    }
    m_download->fetchPicture(*url, std::move(completion));
}

void MoreAppListManager::loadAppInfoList_oc() {
    // Loads the list ahead of need. The completion does nothing but must exist, since calling an
    // empty std::function throws.
    loadAppInfoList([](const AppsInfoListReply&) {});
}
