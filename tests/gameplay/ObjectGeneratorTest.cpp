/*
 * Exercises an object pool that builds copies from a template, takes them back and hands them out
 * again. GenerateObject draws an object, UnActiveObject switches it off and parks it under the
 * pool's own object, and PooledCount reads the queue length by template name. The tests share one
 * template name and expect its queue to be empty when they begin.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectGenerator.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

namespace {
class Marker : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Registers the template again on each call, so a repeated registration under the same name has to
// leave the queued copies in place for the reuse tests to pass.
const ObjectTemplate* MarkerTemplate() {
    return ObjectGenerator::RegisterTemplate("PoolMarker",
                                             [](GameObject* parent) {
                                                 // The name "built" and the position (40, 50) differ
                                                 // from the expected "PoolMarker" and origin, so a
                                                 // generator that keeps either as the builder set it
                                                 // fails the first test.
                                                 GameObject* o = GameObject::Create("built", parent);
                                                 o->AddComponent<Marker>();
                                                 o->transform()->anchoredPosition = {40, 50};
                                                 return o;
                                             },
                                             {2, 2, 1});
}

class GameplayObjectGeneratorTest : public RuntimeFixture {};
}  // namespace

TEST_F(GameplayObjectGeneratorTest, MakesNamedCopyUnderParentAtOriginWithTemplateScale) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* made = ObjectGenerator::Instance()->GenerateObject(MarkerTemplate(), parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "PoolMarker");
    EXPECT_EQ(made->parent(), parent);
    EXPECT_EQ(made->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(made->transform()->localScale, Vector3(2, 2, 1));
    EXPECT_NE(ObjectGenerator::Instance()->GenerateObject<Marker>(MarkerTemplate(), parent), nullptr);
}

TEST_F(GameplayObjectGeneratorTest, ReturnedObjectsAreReusedOldestFirst) {
    ObjectGenerator* pool = ObjectGenerator::Instance();
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = pool->GenerateObject(MarkerTemplate(), parent);
    GameObject* b = pool->GenerateObject(MarkerTemplate(), parent);
    // Moved off the origin so that the position check after reuse proves a reset.
    a->transform()->anchoredPosition = {300, 300};
    pool->UnActiveObject(a);
    pool->UnActiveObject(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool->gameObject());
    EXPECT_EQ(pool->PooledCount("PoolMarker"), 2);

    GameObject* again = pool->GenerateObject(MarkerTemplate(), parent);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), parent);
    EXPECT_EQ(again->transform()->localPosition(), Vector3(0, 0, 0));
    // One activation for the first take and one for the reuse; returning the object adds none.
    EXPECT_EQ(again->GetComponent<Marker>()->enables, 2);
    EXPECT_EQ(pool->GenerateObject(MarkerTemplate(), parent), b);
    EXPECT_EQ(pool->PooledCount("PoolMarker"), 0);
}

TEST_F(GameplayObjectGeneratorTest, MissingTemplateGivesNone) {
    EXPECT_EQ(ObjectGenerator::Instance()->GenerateObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(ObjectGenerator::Instance()->GenerateObject("NoSuchTemplate", nullptr), nullptr);
    EXPECT_EQ(ObjectGenerator::Instance()->GenerateObject<Marker>(nullptr, nullptr), nullptr);
}

TEST_F(GameplayObjectGeneratorTest, GenerateInAdvanceFillsTheQueueUpToTheCount) {
    ObjectGenerator* pool = ObjectGenerator::Instance();
    pool->GenerateInAdvance(MarkerTemplate(), 3);
    EXPECT_EQ(pool->PooledCount("PoolMarker"), 3);
    // The count is a target length, not an amount to add: with 3 queued, asking for 2 changes
    // nothing.
    pool->GenerateInAdvance(MarkerTemplate(), 2);
    EXPECT_EQ(pool->PooledCount("PoolMarker"), 3);
    GameObject* made = pool->GenerateObject(MarkerTemplate(), nullptr);
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(pool->PooledCount("PoolMarker"), 2);
}

TEST_F(GameplayObjectGeneratorTest, ObjectDestroyedWhileQueuedIsSkipped) {
    ObjectGenerator* pool = ObjectGenerator::Instance();
    GameObject* a = pool->GenerateObject(MarkerTemplate(), nullptr);
    GameObject* b = pool->GenerateObject(MarkerTemplate(), nullptr);
    pool->UnActiveObject(a);
    pool->UnActiveObject(b);
    // Having gone back first, a heads the queue and would be next out; the frame lets its
    // destruction take effect before the take.
    GameObject::Destroy(a);
    Frames(1);
    EXPECT_EQ(pool->GenerateObject(MarkerTemplate(), nullptr), b);
}

TEST_F(GameplayObjectGeneratorTest, SteadyTakeAndReturnKeepsOneCopy) {
    ObjectGenerator* pool = ObjectGenerator::Instance();
    GameObject* parent = GameObject::Create("parent");
    GameObject* first = pool->GenerateObject(MarkerTemplate(), parent);
    pool->UnActiveObject(first);
    for (int i = 0; i < 100; ++i) {
        GameObject* o = pool->GenerateObject(MarkerTemplate(), parent);
        ASSERT_EQ(o, first);
        pool->UnActiveObject(o);
    }
    // Returned objects hang under the pool, so an extra copy built during the 100 rounds would
    // show here as another child.
    EXPECT_EQ(pool->gameObject()->childCount(), 1);
}
