/*
 * An in-memory resource store for tests. ResourceManager maps a (name, type) pair to a byte
 * string, and tests fill it through the testing functions via ResourcesTestAccess, which can reach
 * the private members. LimnerImageResourceCache reads "png" resources, decodes them with
 * os::Image, and caches an ImageInterface of the decoded size under the name. A missing or empty
 * image gives null, or throws when the cache is set to. Cursor display calls are appended to a
 * bounded log instead of changing any cursor.
 */
#include "zelui/resources/Resources.h"

#include <stdexcept>
#include <vector>

#include "os/StatusBar.h"
#include "zelui/ui/ControlsTesting.h"

namespace zelui::resources {

struct ResourcesTestAccess {
  static void SetResource(ResourceManager& manager, const zelcore::UTF16String& name,
                          const zelcore::UTF16String& type, const std::string& bytes) {
    // Overwrites any earlier bytes for the same name and type.
    manager.mResources[{name, type}] = bytes;
  }
  static void Clear(ResourceManager& manager) { manager.mResources.clear(); }
  // Clearing the cache also turns throwing back off, so each test starts from null-on-missing.
  static void Clear(LimnerImageResourceCache& cache) {
    cache.mImages.clear();
    cache.mMissingThrows = false;
  }
  static void SetMissingImagesThrow(LimnerImageResourceCache& cache, bool throws) { cache.mMissingThrows = throws; }
};

namespace {

// Stays 0 unless SetIconType changes it.
int gIconType = 0;

zelcore::testing::BoundedLog<testing::DisplayedCursor>& Cursors() {
  static zelcore::testing::BoundedLog<testing::DisplayedCursor> cursors(testing::kCursorLogBound);
  return cursors;
}

}  // namespace

ResourceManager::~ResourceManager() = default;

bool ResourceManager::Exists(const zelcore::UTF16String& name, const zelcore::UTF16String& type) const {
  return mResources.count({name, type}) != 0;
}

// On a miss, bytes is left as it was and false is returned.
bool ResourceManager::Read(const zelcore::UTF16String& name, const zelcore::UTF16String& type,
                           std::string& bytes) const {
  const auto it = mResources.find({name, type});
  if (it == mResources.end()) return false;
  bytes = it->second;
  return true;
}

// Only cursorId is set; the image fields keep their defaults and fromImage is not set here.
void ResourceManager::DisplayCursor(int cursorId) {
  testing::DisplayedCursor cursor;
  cursor.cursorId = cursorId;
  Cursors().push_back(cursor);
}

LimnerImageResourceCache::~LimnerImageResourceCache() = default;

// Keyed by name alone, with the type fixed to "png"; the supplier and the last argument are
// unused. A hit is returned even if the bytes have since changed, until the cache is cleared.
// Failures are not cached, so the next call tries again.
limner::ImageP LimnerImageResourceCache::GetImage(const ResourceManager& resources, limner::SupplierInterface*,
                                                  const zelcore::UTF16String& name, int) {
  const auto cached = mImages.find(name);
  if (cached != mImages.end()) return cached->second;
  std::string bytes;
  // A failed Read skips decoding and leaves decoded null.
  const auto decoded = resources.Read(name, u"png", bytes) ? os::Image::FromData(bytes) : nullptr;
  if (!decoded || decoded->IsEmpty()) {
    if (mMissingThrows) throw std::runtime_error("no image named " + zelcore::UTF16to8(name));
    return nullptr;
  }
  limner::ImageP image(new limner::ImageInterface(name, static_cast<float>(decoded->Width()),
                                                  static_cast<float>(decoded->Height())));
  mImages[name] = image;
  return image;
}

ResourceManager& GetUIResourceManager() {
  static ResourceManager manager;
  return manager;
}

LimnerImageResourceCache& GetUIImageResourceCache() {
  static LimnerImageResourceCache cache;
  return cache;
}

int GetIconType() { return gIconType; }

void DisplayCursorFromImage(const limner::ImageInterface& image, std::int16_t hotSpotX, std::int16_t hotSpotY) {
  testing::DisplayedCursor cursor;
  cursor.fromImage = true;
  cursor.imageName = image.Name();
  cursor.hotSpotX = hotSpotX;
  cursor.hotSpotY = hotSpotY;
  Cursors().push_back(cursor);
}

}  // namespace zelui::resources

namespace zelui::testing {

using resources::ResourcesTestAccess;

void SetResource(resources::ResourceManager& manager, const zelcore::UTF16String& name,
                 const zelcore::UTF16String& type, const std::string& bytes) {
  ResourcesTestAccess::SetResource(manager, name, type, bytes);
}

void ClearResources(resources::ResourceManager& manager) { ResourcesTestAccess::Clear(manager); }

void ClearImages(resources::LimnerImageResourceCache& cache) { ResourcesTestAccess::Clear(cache); }

// Does not touch the image cache, so an image already cached under this name keeps its old size
// until ClearUIResources.
void SetUIResource(const zelcore::UTF16String& name, const zelcore::UTF16String& type, const std::string& bytes) {
  SetResource(resources::GetUIResourceManager(), name, type, bytes);
}

// Both stores are emptied together so cached images cannot outlive their bytes.
void ClearUIResources() {
  ClearResources(resources::GetUIResourceManager());
  ClearImages(resources::GetUIImageResourceCache());
}

void SetMissingImagesThrow(resources::LimnerImageResourceCache& cache, bool throws) {
  ResourcesTestAccess::SetMissingImagesThrow(cache, throws);
}

void SetIconType(int type) { resources::gIconType = type; }

const zelcore::testing::BoundedLog<DisplayedCursor>& DisplayedCursors() { return resources::Cursors(); }
void ResetCursors() { resources::Cursors().clear(); }

}  // namespace zelui::testing
