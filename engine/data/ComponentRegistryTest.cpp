/*
 * Checks the tables that the registration macros build for the fixture types, and the registry
 * that hands them out. The first tests look tables up by file name and by C++ type, compare
 * pointers to prove that both reach one table, and follow inheritance and method arguments. The
 * later ones create objects inside a TestWorld and go through a table to add a component, read
 * JSON into its fields or make an asset. The last one builds a small hierarchy with references in
 * several kinds of field and compares the references of an instantiated copy with those of the
 * original.
 */
#include "engine/data/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/fixtures/FixtureTypes.h"
#include "engine/testing/TestWorld.h"

namespace fixtures {

// The fixture types' tables, shared by every content test of this binary.
FW_REGISTER_ASSET(ProbeConfig, FW_FIELD(_value), FW_FIELD(_title), FW_FIELD(_next), FW_FIELD(_list), FW_FIELD(_costs),
                  FW_FIELD(_names), FW_FIELD(_prefab), FW_FIELD(_icon), FW_FIELD(_iconReference))

FW_REGISTER_COMPONENT(Probe, FW_FIELD(_label), FW_FIELD(_flag), FW_FIELD(_count), FW_FIELD(_speed), FW_FIELD(_precise),
                      FW_FIELD(_mode), FW_FIELD(_offset), FW_FIELD(_turn), FW_FIELD(_tint), FW_FIELD(_curve),
                      FW_FIELD(_numbers), FW_FIELD(_points), FW_FIELD(_stats), FW_FIELD(_target), FW_FIELD(_other),
                      FW_FIELD(_anchor), FW_FIELD(_raw), FW_FIELD(_group), FW_FIELD(_config), FW_FIELD(_sprite),
                      FW_FIELD(_prefab), FW_FIELD(_spawn), FW_FIELD(_onUse), FW_FIELD(_onValue), FW_METHOD(Use),
                      FW_METHOD(SetCount), FW_METHOD(SetSpeed), FW_METHOD(SetAim), FW_METHOD(Say), FW_METHOD(Point))

FW_REGISTER_COMPONENT(ProbeChild, FW_BASE(Probe), FW_FIELD(_extra))

}  // namespace fixtures

namespace engine {
namespace {

using fixtures::Probe;
using fixtures::ProbeChild;
using fixtures::ProbeConfig;

// Keeps the table's order, so comparing two results checks the order of the fields as well as
// their names.
std::vector<std::string> FieldNames(const SerializedType& type) {
    std::vector<std::string> names;
    for (const auto& f : type.Fields())
        names.push_back(f.name);
    return names;
}

TEST(ComponentRegistry, FindsTypesByTheirNameInFiles) {
    const SerializedType* probe = ComponentRegistry::Find("Probe");
    ASSERT_NE(probe, nullptr);
    // Compares pointers, not contents: the name lookup and the typed lookup must return the very
    // same table.
    EXPECT_EQ(probe, ComponentRegistry::Find<Probe>());
    EXPECT_EQ(probe->Kind(), SerializedKind::Component);
    // _label is the first FW_FIELD in Probe's registration, so the table follows the order of the
    // macro's arguments and reordering them there breaks this line.
    EXPECT_EQ(probe->Fields().front().name, "_label");
    EXPECT_TRUE(probe->HasReferences());

    const SerializedType* config = ComponentRegistry::Find("ProbeConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Kind(), SerializedKind::Asset);
    EXPECT_EQ(config->GetAssetType(), &AssetTypeOf<ProbeConfig>());
    EXPECT_EQ(AssetRegistry::FindAssetType("ProbeConfig"), &AssetTypeOf<ProbeConfig>());

    // A name without a table gives null rather than an error, so callers have to test the result.
    EXPECT_EQ(ComponentRegistry::Find("NoSuchType"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("Transform"), nullptr);
}

TEST(ComponentRegistry, ASubtypeTableStartsWithItsBaseTable) {
    const SerializedType* base = ComponentRegistry::Find<Probe>();
    const SerializedType* child = ComponentRegistry::Find<ProbeChild>();
    ASSERT_NE(child, nullptr);
    // The expected list is built from the base table at run time, so a field added to Probe needs
    // no change here; _extra must follow all of the inherited ones.
    std::vector<std::string> expected = FieldNames(*base);
    expected.push_back("_extra");
    EXPECT_EQ(FieldNames(*child), expected);
    // SetCount is registered on Probe alone and reaches the child's table through FW_BASE. The
    // ASSERT comes first because the next line dereferences the result.
    ASSERT_NE(child->FindMethod("SetCount"), nullptr);
    EXPECT_EQ(child->FindMethod("SetCount")->argument, CallArgumentKind::Int);
}

TEST(ComponentRegistry, LinkingAgainChangesNothing) {
    // The pointer is taken before the second Link call, so a table that was rebuilt or replaced
    // would show up as a different address.
    const SerializedType* before = ComponentRegistry::Find<Probe>();
    ComponentRegistry::Link<Probe, ProbeChild, ProbeConfig>();
    EXPECT_EQ(ComponentRegistry::Find<Probe>(), before);
    EXPECT_EQ(ComponentRegistry::Find("Probe"), before);
}

TEST(ComponentRegistry, MethodsTakeTheirArgumentKinds) {
    const SerializedType* probe = ComponentRegistry::Find<Probe>();
    struct Case {
        const char* method;
        CallArgumentKind kind;
    } cases[] = {{"Use", CallArgumentKind::None},       {"SetCount", CallArgumentKind::Int},
                 {"SetSpeed", CallArgumentKind::Float}, {"Say", CallArgumentKind::String},
                 {"SetAim", CallArgumentKind::Vector2}, {"Point", CallArgumentKind::Object}};
    for (const auto& c : cases) {
        const MethodInfo* m = probe->FindMethod(c.method);
        // Stops the test on a missing method, since the next line reads through the pointer; the
        // streamed name tells which case failed.
        ASSERT_NE(m, nullptr) << c.method;
        EXPECT_EQ(m->argument, c.kind) << c.method;
    }
}

TEST(ComponentRegistry, FieldsReadThroughTheTableKeepTheirDefaultOnAProblem) {
    testing::TestWorld world;
    GameObject* go = GameObject::Create("Holder");
    const SerializedType* type = ComponentRegistry::Find<ProbeChild>();
    // AddTo creates the component the table describes, here a ProbeChild, which is what makes the
    // static_cast valid.
    auto* probe = static_cast<ProbeChild*>(type->AddTo(*go));
    ASSERT_NE(probe, nullptr);
    // The read functions of a table take an untyped pointer to the object, and Cast supplies the
    // one that fits this table.
    void* self = type->Cast(*probe);
    FieldReader reader;
    // _count is declared by Probe but is found and read through ProbeChild's table, which covers
    // the inherited part too.
    EXPECT_TRUE(type->FindField("_count")->read(self, Json(7), reader));
    EXPECT_TRUE(type->FindField("_extra")->read(self, Json(3), reader));
    // Text given to a number field makes the read return false and leaves the reason in the
    // reader; the checks below show that _speed still holds 0.5.
    EXPECT_FALSE(type->FindField("_speed")->read(self, Json("fast"), reader));
    EXPECT_EQ(probe->_count, 7);
    EXPECT_EQ(probe->_extra, 3);
    EXPECT_FLOAT_EQ(probe->_speed, 0.5f);
    // Looks for a part of the message, so the words around it may change without breaking the
    // test.
    EXPECT_NE(reader.error.find("expected a number"), std::string::npos) << reader.error;
}

TEST(ComponentRegistry, AssetTypesMakeStandaloneAssets) {
    testing::TestWorld world;
    Object* asset = ComponentRegistry::Find<ProbeConfig>()->CreateAsset();
    ASSERT_NE(dynamic_cast<ProbeConfig*>(asset), nullptr);
    // An asset's table cannot add itself to a GameObject and answers null instead of a component.
    EXPECT_EQ(ComponentRegistry::Find<ProbeConfig>()->AddTo(*GameObject::Create("x")), nullptr);
    // The asset sits on no GameObject, so the test destroys it itself.
    Object::DestroyImmediate(asset);
}

// A copy's references into the copied hierarchy follow the copy; references out of it, and shared assets, stay.
TEST(ComponentRegistry, InstantiatedCopiesPointIntoTheirOwnHierarchy) {
    testing::TestWorld world;
    ProbeConfig* config = ScriptableObject::CreateInstance<ProbeConfig>();
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto* a = root->AddComponent<Probe>();
    auto* b = child->AddComponent<ProbeChild>();
    a->_label = "a";
    b->_label = "b";
    a->_target = b;
    a->_raw = b;
    // Outside is not below root, so the copy has to keep this reference as it is.
    a->_other = outside;
    a->_anchor = child->GetTransform();
    // The order b, a differs from the order of the hierarchy, so the element checks below also
    // prove that the list keeps its order.
    a->_group = {b, a};
    a->_config = config;
    b->_target = a;
    // The same field points out of the hierarchy on a and into it on b, which shows that the
    // target, not the field, decides whether a reference is redirected.
    b->_other = root;
    std::string error;
    ASSERT_TRUE(a->_onUse.AddPersistentCall(b, "Use", CallArgument::None(), error)) << error;

    GameObject* copy = GameObject::Instantiate(*root);
    auto* ca = copy->GetComponent<Probe>();
    auto* cb = copy->ChildObject(0)->GetComponent<ProbeChild>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(ca->_target.Get(), cb);
    EXPECT_EQ(ca->_raw, cb);
    EXPECT_EQ(ca->_anchor.Get(), copy->ChildObject(0)->GetTransform());
    // Guards the two element accesses that follow against a list of the wrong length.
    ASSERT_EQ(ca->_group.size(), 2u);
    EXPECT_EQ(ca->_group[0].Get(), cb);
    EXPECT_EQ(ca->_group[1].Get(), ca);
    EXPECT_EQ(ca->_other.Get(), outside);
    EXPECT_EQ(ca->_config, config);
    EXPECT_EQ(cb->_target.Get(), ca);
    EXPECT_EQ(cb->_other.Get(), copy);
    // Targets of persistent event calls are redirected like plain fields, so using the copy calls
    // the copy's child.
    EXPECT_EQ(ca->_onUse.GetPersistentTarget(0), cb);
    // The original is untouched.
    EXPECT_EQ(a->_target.Get(), b);
    Object::DestroyImmediate(config);
}

}  // namespace
}  // namespace engine
