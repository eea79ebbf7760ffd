/*
 * Runs the engine's main loop and the life of components within it. Each Tick moves time on, then
 * runs timers and posted work, Starts, fixed steps, updates, late updates, rendering and
 * end-of-frame destruction, in that order. Components come in through MakeLive, which calls Awake
 * and OnEnable and queues Start; RunStarts then enters them in the lists that RunList walks, and
 * MakeUnlive takes them out. ScheduleDestroy only records a request, which is carried out at the
 * end of a frame. One application can exist at a time, and after Shutdown its Tick does nothing.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

Application* Application::current_ = nullptr;

// The owner is held by id, so a destroyed component is noticed instead of followed. due counts
// scaled game time, and a rate of zero or less means a single call.
struct Application::Invoke {
    ObjectId owner;
    std::string name;
    double due;
    float rate;
    std::function<void()> call;
    bool cancelled = false;
};

// due is a reading of the clock, untouched by the time scale. A timer ends with onDue from
// RunTimers or, if still waiting at Shutdown, with onCancel.
struct Application::Timer {
    double due;
    std::function<void()> onDue;
    std::function<void()> onCancel;
};

template <class F>
void Application::ForEachSystem(F&& f) {
    // By index: a system may be added while the systems run (the first sound played from a tween callback).
    for (size_t i = 0; i < systems_.size(); ++i)
        f(*systems_[i].system);
}

namespace {
template <class F>
void Guarded(Component* c, F&& f) {
    // The callback may destroy its own component before it throws: the log names it only while it lives.
    const Ref<Component> ref(c);
    // Copied up front, because c may dangle once the callback has run.
    const std::string type = c->GetTypeName();
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e, ref.Get());
    } catch (...) {
        Debug::LogError("Unknown exception in a callback of '" + type + "'", ref.Get());
    }
}
}  // namespace

Application::Application(ApplicationSettings settings) : settings_(std::move(settings)) {
    if (current_) throw InvalidOperationError("An engine application is already running.");
    current_ = this;
    MainThreadQueue::SetMainThread();
    if (settings_.simulatedClock) {
        auto sim = settings_.wallClockStart > 0 ? std::make_unique<SimulatedClock>(settings_.wallClockStart)
                                                : std::make_unique<SimulatedClock>();
        simClock_ = sim.get();
        clock_ = std::move(sim);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    Clock* clock = clock_.get();
    // Captures a bare pointer into clock_, so the destructor has to take this function back before
    // the clock goes.
    DateTime::SetClock([clock] { return clock->UnixNow(); });
    scenes_ = SceneManager::CreateState();
    if (!settings_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(settings_.dataDir, ec);
        if (ec) Debug::LogError("Cannot create the data directory " + settings_.dataDir.string() + ": " + ec.message());
        PlayerPrefs::Open(settings_.dataDir / "prefs.sqlite");
    }
}

Application::~Application() {
    Shutdown();
    DateTime::SetClock(nullptr);
    current_ = nullptr;
}

Application& Application::Require() {
    if (!current_) throw InvalidOperationError("No engine application is running.");
    return *current_;
}

void Application::StartWithScene(const std::string& firstScene) {
    beforeFirstSceneLoad_.Invoke();
    SceneManager::LoadSceneImmediate(firstScene);
    afterFirstSceneLoad_.Invoke();
}

uint64_t Application::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    while (!quitRequested_ && (maxFrames == 0 || frames < maxFrames)) {
        Tick();
        ++frames;
    }
    return frames;
}

// Starts run ahead of physics and updates, so a component gets Start before its first FixedUpdate
// or Update. One first enabled during Update waits for the next Tick's Starts and gets no
// LateUpdate in this frame.
void Application::Tick() {
    if (shutDown_) return;
    // 1. time, then input: scripted input and input handlers see the time and frame number of the frame they are in
    UpdateTime();
    ForEachSystem([&](EngineSystem& s) { s.PollInput(); });
    // 2. main-thread queue
    RunTimers();
    MainThreadQueue::Drain();
    // 3. first-frame calls
    RunStarts();
    // 4. physics steps
    RunPhysics();
    // 5. update
    RunList(0);
    routines_.RunUpdatePhase(time_.frameCount, time_.time, clock_->Now());
    RunInvokes();
    ForEachSystem([&](EngineSystem& s) { s.Update(); });
    // 6. animation
    ForEachSystem([&](EngineSystem& s) { s.Animate(); });
    // 7. late update
    RunList(2);
    ForEachSystem([&](EngineSystem& s) { s.LateUpdate(); });
    // 8. render
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    // 9. end of frame
    RunEndOfFrame();
}

void Application::UpdateTime() {
    if (simClock_) simClock_->Advance(settings_.frameStep);
    double now = clock_->Now();
    double real = std::max(0.0, now - lastFrameRealtime_);
    lastFrameRealtime_ = now;
    ++time_.frameCount;
    // Neither scaled nor capped: half a second at time scale 2 with a cap of 0.1 gives 0.5 here
    // and 0.1 in frameDeltaTime.
    time_.unscaledDeltaTime = float(real);
    // Capped after scaling, so a long frame at a high time scale stays bounded too.
    time_.frameDeltaTime = float(std::min<double>(real * time_.timeScale, time_.maximumDeltaTime));
    time_.deltaTime = time_.frameDeltaTime;
    time_.time += time_.frameDeltaTime;
    time_.unscaledTime = now;
    time_.realtimeSinceStartup = now;
}

void Application::AddTimer(double realtime, std::function<void()> onDue, std::function<void()> onCancel) {
    timers_.push_back(Timer{realtime, std::move(onDue), std::move(onCancel)});
}

void Application::RunTimers() {
    if (timers_.empty()) return;
    double now = clock_->Now();
    std::vector<Timer> due;
    // Due timers leave timers_ before the first one is called, so onDue may add timers; those wait
    // for a later frame.
    auto split = std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers_.end()));
    timers_.erase(split, timers_.end());
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& t : due) {
        try {
            t.onDue();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void Application::MakeLive(Component& c) {
    // Taken before Awake: an Awake may destroy its own component or object.
    Ref<Component> ref(&c);
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        Guarded(&c, [&] { c.Awake(); });
    }
    // ref comes first in the test: after Awake, c may no longer exist. live_ is tested because
    // Awake may itself have made the component live.
    if (!ref || c.destroying_ || !c.enabled_ || c.live_ || !c.gameObject_ || !c.gameObject_->IsActiveInHierarchy())
        return;
    c.live_ = true;
    Guarded(&c, [&] { c.OnEnable(); });
    if (!ref || !c.live_) return;
    if (!c.started_) {
        // Switching a component off and on before its Start must not queue it twice.
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(ref);
        }
        return;
    }
    // Reached only when a component that has already started is enabled again. Lists 0, 1 and 2
    // serve Update, FixedUpdate and LateUpdate; a set bit in defaultCallbacks_ keeps it out of
    // that list.
    for (int k = 0; k < 3; ++k)
        if (!(c.defaultCallbacks_ & (1 << k)) && c.listIndex_[k] < 0) {
            c.listIndex_[k] = int32_t(lists_[k].size());
            lists_[k].push_back(&c);
        }
}

void Application::MakeUnlive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int k = 0; k < 3; ++k)
        if (c.listIndex_[k] >= 0) {
            // Blanked, not erased: RunList may be walking this list, and the listIndex_ of the
            // others must stay right.
            lists_[k][size_t(c.listIndex_[k])] = nullptr;
            c.listIndex_[k] = -1;
            ++holes_[k];
        }
    Guarded(&c, [&] { c.OnDisable(); });
}

void Application::RunStarts() {
    // A Start may create components; looping lets them start in the same frame.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the Start is then skipped, so that MakeLive can queue a component
            // again that was disabled at this moment.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || IsDoomed(*c)) continue;
            c->started_ = true;
            Guarded(c, [&] { c->Start(); });
            if (!ref || !c->live_) continue;
            for (int k = 0; k < 3; ++k)
                if (!(c->defaultCallbacks_ & (1 << k)) && c->listIndex_[k] < 0) {
                    c->listIndex_[k] = int32_t(lists_[k].size());
                    lists_[k].push_back(c);
                }
        }
    }
}

void Application::RunList(int which) {
    auto& list = lists_[which];
    // Components added during the pass land beyond n and wait for the next one; indexing survives
    // the growth of the vector.
    const size_t n = list.size();
    const uint8_t bit = uint8_t(1 << which);
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || IsDoomed(*c)) continue;
        try {
            if (which == 0)
                c->Update();
            else if (which == 1)
                c->FixedUpdate();
            else
                c->LateUpdate();
        } catch (const std::exception& e) {
            // An unchanged slot shows that c is still there to be named in the log, since
            // MakeUnlive blanks it.
            if (list[i] == c)
                Debug::LogException(e, c);
            else
                Debug::LogException(e);
        }
        // A component whose callback is the empty default leaves the list for good.
        if (list[i] == c && (c->defaultCallbacks_ & bit)) {
            list[i] = nullptr;
            c->listIndex_[which] = -1;
            ++holes_[which];
        }
    }
    // Compacts once a quarter of the slots are empty, 25 of 100 for instance, and rewrites each
    // listIndex_ to match the new place.
    if (holes_[which] > 0 && holes_[which] * 4 >= list.size()) {
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i]) {
                c->listIndex_[which] = int32_t(out);
                list[out++] = c;
            }
        list.resize(out);
        holes_[which] = 0;
    }
}

// True if the component, its object or an ancestor has a destroy request waiting; RunStarts and
// RunList then pass it over.
bool Application::IsDoomed(const Component& c) const {
    // Destroy requests are rare within a frame: without any, nothing needs walking.
    if (destroyQueue_.empty()) return false;
    if (c.destroyRequested_) return true;
    for (const GameObject* go = c.gameObject_; go; go = go->ParentObject())
        if (go->destroyRequested_) return true;
    return false;
}

// Takes whole fixed steps out of the accumulated frame time and carries the rest over: with a step
// of 0.02, a frame of 0.05 takes two steps and leaves 0.01.
void Application::RunPhysics() {
    if (time_.timeScale <= 0) return;
    const double fixed = time_.fixedDeltaTime;
    physicsAccumulator_ += time_.frameDeltaTime;
    const double frameTime = time_.time;
    // The frame delta is capped already; the step count is too, so a slow frame cannot snowball into slower ones.
    const int maxSteps = std::max(1, int(std::ceil(time_.maximumDeltaTime / fixed - 1e-6)));
    int steps = 0;
    // Tolerance so that a frame of exactly n steps takes n steps despite float rounding.
    while (physicsAccumulator_ + 1e-6 >= fixed) {
        if (steps++ == maxSteps) {
            physicsAccumulator_ = 0;
            break;
        }
        physicsAccumulator_ -= fixed;
        time_.inFixedStep = true;
        time_.fixedTime += fixed;
        time_.deltaTime = float(fixed);
        time_.time = time_.fixedTime;
        RunList(1);
        const float dt = float(fixed);
        ForEachSystem([dt](EngineSystem& s) { s.FixedStep(dt); });
        ForEachSystem([dt](EngineSystem& s) { s.PhysicsStep(dt); });
        routines_.RunPhysicsStepPhase();
        time_.inFixedStep = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    time_.deltaTime = time_.frameDeltaTime;
    time_.time = frameTime;
}

void Application::AddInvoke(Component& owner, const std::string& name, std::function<void()> call, float delay,
                            float rate) {
    invokes_.push_back(std::make_unique<Invoke>(
        Invoke{owner.GetObjectId(), name, time_.time + std::max(0.0f, delay), rate, std::move(call)}));
}

void Application::CancelInvokes(const Component& owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv->owner == owner.GetObjectId() && (!name || inv->name == *name)) inv->cancelled = true;
}

bool Application::IsInvoking(const Component& owner, const std::string* name) const {
    for (auto& inv : invokes_)
        if (!inv->cancelled && inv->owner == owner.GetObjectId() && (!name || inv->name == *name)) return true;
    return false;
}

void Application::RunInvokes() {
    if (invokes_.empty()) return;
    const size_t n = invokes_.size();
    // Calls added meanwhile lie beyond n and wait a frame; entries are erased only after the loop,
    // so the indexes hold.
    for (size_t i = 0; i < n; ++i) {
        Invoke* inv = invokes_[i].get();
        if (inv->cancelled) continue;
        auto* owner = static_cast<Component*>(ObjectStore::Resolve(inv->owner));
        if (!owner) {
            inv->cancelled = true;
            continue;
        }
        if (time_.time < inv->due) continue;
        // Counts on from the due time, not from now, so repeats do not drift. One call is made per
        // frame: due at 1.0 with a rate of 0.1 and the time at 1.35, it runs once and catches up
        // in the next frames. This is settled before the call, so the call can cancel its own
        // repeats.
        if (inv->rate > 0)
            inv->due += inv->rate;
        else
            inv->cancelled = true;
        auto call = inv->call;  // the call may add invokes, moving the list
        Guarded(owner, call);
    }
    std::erase_if(invokes_, [](const auto& inv) { return inv->cancelled; });
}

// A delayed request sets no flag and counts scaled time; an immediate one is flagged and queued
// once, however often it is made.
void Application::ScheduleDestroy(Object& object, float delay) {
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time + delay, object.GetObjectId());
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.GetObjectId());
}

void Application::RunEndOfFrame() {
    routines_.RunEndOfFramePhase();
    if (!delayedDestroys_.empty()) {
        for (auto& [due, id] : delayedDestroys_)
            if (due <= time_.time)
                if (Object* o = ObjectStore::Resolve(id)) ScheduleDestroy(*o, 0);
        std::erase_if(delayedDestroys_, [&](const auto& d) { return d.first <= time_.time; });
    }
    DrainDestroyQueue();
    SceneManager::RunEndOfFrame(*scenes_);
    // What a freshly loaded scene's Awake destroyed goes now, before it runs a Start or an Update.
    DrainDestroyQueue();
    ForEachSystem([&](EngineSystem& s) { s.EndOfFrame(); });
    PlayerPrefs::Flush();
}

void Application::DrainDestroyQueue() {
    // Destroying an object may queue others, so this repeats until nothing is left; looking up by
    // id passes over objects that went with an earlier one.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue)
            if (Object* o = ObjectStore::Resolve(id)) Object::DestroyImmediate(o);
    }
}

void Application::EndConstruction() {
    // Only the end of the outermost construction goes on; nested ones just count down.
    if (constructionDepth_ <= 0 || --constructionDepth_ > 0) return;
    auto batch = std::move(constructed_);
    constructed_.clear();
    for (auto& ref : batch)
        if (GameObject* go = ref.Get(); go && go->IsActiveInHierarchy()) go->RunCreationSteps();
}

void Application::NoteConstructed(GameObject& object) {
    constructed_.emplace_back(&object);
}

template <class F>
void Application::ForEachLiveComponent(F f) {
    // Collected first and called afterwards, since a callback may create or destroy objects.
    // Disabled components are included if they have been awoken; an inactive object hides its
    // whole subtree.
    std::vector<Ref<Component>> all;
    auto collect = [&](auto& self, GameObject* go) -> void {
        if (!go->IsActiveInHierarchy()) return;
        for (Component* c : go->GetComponents())
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) all.emplace_back(c);
        for (Transform* t : go->GetTransform()->GetChildren())
            self(self, t->GetGameObject());
    };
    for (int i = 0, n = SceneManager::sceneCount(); i < n; ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
            collect(collect, root);
    for (GameObject* root : SceneManager::GetPersistentScene().GetRootGameObjects())
        collect(collect, root);
    for (auto& ref : all)
        if (Component* c = ref.Get()) Guarded(c, [&] { f(*c); });
}

void Application::SendPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    onPause_.Invoke(paused);
    PlayerPrefs::Flush();
}

void Application::SetFocus(bool focused) {
    if (settings_.hasFocus == focused) return;
    settings_.hasFocus = focused;
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
    onFocus_.Invoke(focused);
    SendPause(!focused);
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set first, so a Shutdown or Tick called from the callbacks below returns at once.
    shutDown_ = true;
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
    onQuit_.Invoke();
    PlayerPrefs::Flush();
    // Systems are shut down here but released only at the end, as components being destroyed may
    // still call them.
    ForEachSystem([&](EngineSystem& s) { s.Shutdown(); });
    routines_.StopAll();
    SceneManager::DestroyAll(*scenes_);
    // Pending delays end cancelled; let the continuations they post unwind, a bounded number of rounds.
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& t : timers)
        if (t.onCancel) t.onCancel();
    for (int round = 0; round < 16 && MainThreadQueue::PendingCount() > 0; ++round)
        MainThreadQueue::Drain();
    MainThreadQueue::Clear();
    routines_.StopAll();
    invokes_.clear();
    PlayerPrefs::Close();
    systems_.clear();
}

}  // namespace engine
