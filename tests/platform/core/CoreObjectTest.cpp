/*
 * Pins down how objects and components live and die: the order of lifecycle calls, deferred
 * destruction, activation through parents, sibling order, scene changes and singleton lookup.
 * Probe components write their calls to the shared g_log, and Frames(n) runs the frame loop
 * between the steps. Tests then compare the log with the exact order expected, clearing it first
 * where earlier entries would get in the way.
 */
#include <string>
#include <vector>

#include "platform/core/MonoSingleton.h"
#include "tests/support/RuntimeFixture.h"

namespace {
std::vector<std::string> g_log;

// Logs each lifecycle call as its tag, a colon and the method's name, so that one log can tell
// several probes apart.
class Probe : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

class CoreObjectTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Cleared after the base set-up, so that nothing logged up to this point reaches the test.
        g_log.clear();
    }
};
}  // namespace

TEST_F(CoreObjectTest, LifecycleRunsInOrder) {
    GameObject* o = GameObject::Create("o");
    // On an active object Awake and OnEnable run inside AddComponent. Start waits for the next
    // frame, where it comes before the first Update.
    o->AddComponent<Probe>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
    g_log.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(g_log.empty()) << "destroy is deferred to the end of the frame";
    // The doomed object still gets this frame's Update; OnDisable and then OnDestroy follow at the
    // frame's end.
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Update", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(CoreObjectTest, InactiveObjectsWakeWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    // Under an inactive parent even Awake is held back. It runs later, inside the parent's
    // SetActive(true).
    child->AddComponent<Probe>("c");
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    g_log.clear();
    // The child's own switch is separate from its parent's. Once it is off, turning the parent off
    // and on adds no calls, so one OnDisable is all that is logged.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnDisable"})) << "an inactive child stays asleep";
}

TEST_F(CoreObjectTest, RefReadsNoneAfterDestroy) {
    GameObject* o = GameObject::Create("o");
    Probe* p = o->AddComponent<Probe>();
    Ref<Probe> ref(p);
    // Destroying the object takes its component with it, so both references must turn false
    // without being cleared by hand.
    Ref<GameObject> objRef(o);
    GameObject::Destroy(o);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
}

TEST_F(CoreObjectTest, SiblingOrderAndReparenting) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    // The three moves take the order from a b c to c a b, then c b a, then b c a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), c);

    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    a->AddComponent<Probe>("a");
    // Drops the Awake and OnEnable that the probe logged under the active root, so only the effect
    // of the move is left.
    g_log.clear();
    a->SetParent(other);
    EXPECT_EQ(a->parent(), other);
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnDisable"})) << "moving under an inactive parent deactivates";
    EXPECT_EQ(other->Find("a"), a);
    other->SetParent(a);  // a cycle is refused
    // The refused call changes nothing: other stays a root and a stays its child.
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(CoreObjectTest, KeptObjectsSurviveSceneLoads) {
    SceneManager::RegisterScene("One", [] { GameObject::Create("one")->AddComponent<Probe>("one"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("two")->AddComponent<Probe>("two"); });
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>("keep");
    GameObject::DontDestroyOnLoad(keep);
    SceneManager::LoadScene("One");
    // The load has taken effect once a frame has run, so the scene is checked only after this.
    Frames(1);
    EXPECT_NE(GameObject::FindObjectOfType<Probe>(), nullptr);
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_TRUE(IsAlive(keep));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // The kept probe is older and still alive, yet the one in the active scene is found.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>()->tag, "two") << "the active scene is searched first";
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "one:OnDestroy"), g_log.end());
}

TEST_F(CoreObjectTest, AsyncLoadWaitsForActivation) {
    SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); });
    auto op = SceneManager::LoadSceneAsync("Next");
    // Cleared before the first frame runs, as the load could otherwise finish in it.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Next");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

namespace {
class Manager : public MonoSingleton<Manager> {};
}  // namespace

TEST_F(CoreObjectTest, SingletonInstanceSemantics) {
    // No Manager exists yet, so this call makes one on a hidden object; later calls return the
    // same one.
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->gameObject()->hidden);
    EXPECT_EQ(Manager::Instance(), made);
    GameObject* scenePlaced = GameObject::Create("placed");
    Manager* second = scenePlaced->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), made) << "a later instance is ignored, not destroyed";
    EXPECT_TRUE(IsAlive(second));

    // Once the recorded instance is destroyed, an active one in the scenes is found.
    GameObject::Destroy(made->gameObject());
    // Destruction waits for the frame's end, so the lookup can move on to the second instance only
    // after this.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), second);
}
