/*
 * Records drawing as text instead of rendering it. Each surface takes a number from a counter that
 * starts at 1, and every drawing call turns its arguments into text through the Describe overloads
 * and appends "#<number> <operation values>" to one bounded log shared by all surfaces. A surface
 * also keeps a small state (clip rectangle, transform, anti-alias policy) with a push/pop stack,
 * which lets IsWithinClipBounds give real answers. Path stores its elements as text along with a
 * running bounding box. LiveCount tallies live drawing objects per DrawingKind.
 */
#include "zelui/limner/Limner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "zelui/testing.h"

namespace limner {

namespace {

// Sized by DrawingKind::kCount and zero-initialised by {}. LiveCount instances raise and lower
// these counts.
std::array<int, static_cast<size_t>(DrawingKind::kCount)>& LiveCounts() {
  static std::array<int, static_cast<size_t>(DrawingKind::kCount)> counts{};
  return counts;
}

zelcore::testing::BoundedLog<std::string>& DrawingLog() {
  static zelcore::testing::BoundedLog<std::string> log(zelui::testing::kDrawingLogBound);
  return log;
}

// fetch_add returns the value before the increment, so the first surface is #1 and the next is #2,
// even across threads.
int NextSurfaceNumber() {
  static std::atomic<int> next{1};
  return next.fetch_add(1);
}

// A space is added only when text is already non-empty, so an empty first part leaves no leading
// space. For example, Join({"", "x"}) gives "x".
std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

std::string Flag(bool flag) { return flag ? "true" : "false"; }

// For example, surface 3 recording "Flush" adds "#3 Flush".
void Append(int surfaceNumber, const std::string& operationAndValues) {
  DrawingLog().push_back("#" + std::to_string(surfaceNumber) + " " + operationAndValues);
}

}  // namespace

// Each LiveCount adds one for its kind while it exists and takes it away in the destructor, so the
// count equals the number of live objects of that kind.
LiveCount::LiveCount(DrawingKind kind) : mKind(kind) { ++LiveCounts()[static_cast<size_t>(kind)]; }
LiveCount::~LiveCount() { --LiveCounts()[static_cast<size_t>(mKind)]; }

// Uses default ostream formatting of six significant digits, so 2.0f prints as "2" and 0.5f as
// "0.5". Expected log lines in tests depend on this.
std::string Describe(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Describe(const PointF32& point) { return Describe(point.x) + "," + Describe(point.y); }

std::string Describe(const RectF32& rect) {
  return Describe(rect.left) + "," + Describe(rect.top) + "," + Describe(rect.width) + "," + Describe(rect.height);
}

std::string Describe(const Rect32& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.width) + "," +
         std::to_string(rect.height);
}

std::string Describe(const ColorRGBA& color) {
  return "color " + Describe(color.red) + "," + Describe(color.green) + "," + Describe(color.blue) + "," +
         Describe(color.alpha);
}

// Commas separate columns and semicolons separate rows. The identity matrix prints as
// "matrix(1,0,0;0,1,0;0,0,1)".
std::string Describe(const MatrixF32& matrix) {
  std::string text = "matrix(";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) text += Describe(matrix.m[r][c]) + (c < 2 ? "," : r < 2 ? ";" : ")");
  return text;
}

// The first point sets both min and max. mHasPoints is what tells an empty path apart from one
// whose only point is the origin.
void Path::Include(float x, float y) {
  if (!mHasPoints) {
    mMinX = mMaxX = x;
    mMinY = mMaxY = y;
    mHasPoints = true;
    return;
  }
  mMinX = std::min(mMinX, x);
  mMaxX = std::max(mMaxX, x);
  mMinY = std::min(mMinY, y);
  mMaxY = std::max(mMaxY, y);
}

void Path::MoveTo(const PointF32& point) {
  mElements.push_back("M " + limner::Describe(point));
  Include(point.x, point.y);
}

void Path::LineTo(const PointF32& point) {
  mElements.push_back("L " + limner::Describe(point));
  Include(point.x, point.y);
}

void Path::BezierTo(const PointF32& control1, const PointF32& control2, const PointF32& end) {
  mElements.push_back(Join({"C", limner::Describe(control1), limner::Describe(control2), limner::Describe(end)}));
  // The control points are included too, so the box can be larger than the curve itself.
  for (const PointF32& p : {control1, control2, end}) Include(p.x, p.y);
}

void Path::AddRect(const RectF32& rect) {
  mElements.push_back("R " + limner::Describe(rect));
  Include(rect.left, rect.top);
  Include(rect.left + rect.width, rect.top + rect.height);
}

// Adds no point, so the bounds are unchanged.
void Path::ClosePath() { mElements.push_back("Z"); }

void Path::AddArc(const PointF32& centre, float radius, float startAngle, float endAngle) {
  mElements.push_back(Join({"A", limner::Describe(centre), limner::Describe(radius), limner::Describe(startAngle),
                            limner::Describe(endAngle)}));
  // The box covers the whole circle whatever the angles. Centre (10,10) with radius 5 includes
  // (5,5) and (15,15).
  Include(centre.x - radius, centre.y - radius);
  Include(centre.x + radius, centre.y + radius);
}

std::string Path::Describe() const {
  std::string text = "path(";
  for (size_t i = 0; i < mElements.size(); ++i) text += (i ? " " : "") + mElements[i];
  return text + ")";
}

// An empty path returns a default RectF32. Otherwise MoveTo(1,2) followed by LineTo(4,6) gives
// {1,2,3,4}.
RectF32 Path::Bounds() const {
  if (!mHasPoints) return RectF32{};
  return RectF32{mMinX, mMinY, mMaxX - mMinX, mMaxY - mMinY};
}

// Join, cap, a miter limit other than 10, and dashes are written only when they differ from the
// defaults, so a plain pen shows just its colour and width.
std::string Pen::Describe() const {
  std::string text = "pen(" + limner::Describe(mColor) + " width " + limner::Describe(mWidth);
  if (mJoin != kLineJoinType_Default) text += " join " + std::to_string(mJoin);
  if (mCap != kLineCapType_Default) text += " cap " + std::to_string(mCap);
  if (mMiterLimit != 10) text += " miter " + limner::Describe(mMiterLimit);
  if (!mDashes.empty()) {
    text += " dash ";
    for (size_t i = 0; i < mDashes.size(); ++i) text += (i ? "," : "") + limner::Describe(mDashes[i]);
  }
  return text + ")";
}

// An estimate of half the font size per UTF-16 unit. "abc" at size 12 measures 18.
float Font::MeasureStringWidth(const zelcore::UTF16String& text) const {
  return static_cast<float>(text.size()) * mSize * 0.5f;
}

std::string Font::Describe() const { return "font(" + zelcore::UTF16to8(mName) + " " + limner::Describe(mSize) + ")"; }

std::string Shader::Describe() const {
  return "shader(" +
         Join({mKind == kLinear ? "linear" : "radial", limner::Describe(mFrom), limner::Describe(mTo),
               limner::Describe(mFromColor), limner::Describe(mToColor)}) +
         ")";
}

std::string ImageInterface::Describe() const { return "image(" + zelcore::UTF16to8(mName) + ")"; }

// Negative sizes are clamped to 0, and the clip starts as the whole surface.
SurfaceInterface::SurfaceInterface(int width, int height)
    : mNumber(NextSurfaceNumber()), mWidth(std::max(width, 0)), mHeight(std::max(height, 0)) {
  mState.clip = RectF32{0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)};
}

void SurfaceInterface::Record(const std::string& operationAndValues) const {
  Append(mNumber, operationAndValues);
}

void SurfaceInterface::PushStateStack() {
  mSaved.push_back(mState);
  Record("PushStateStack");
}

// Popping an empty stack leaves the state as it is but still logs the call.
void SurfaceInterface::PopStateStack() {
  if (!mSaved.empty()) {
    mState = mSaved.back();
    mSaved.pop_back();
  }
  Record("PopStateStack");
}

void SurfaceInterface::DrawString(const zelcore::UTF16String& text, int x, int y, const BrushP& brush,
                                  const FontP& font, TextAlignment alignment, TextTruncation truncation,
                                  float truncationWidth) {
  // The text is quoted, and the alignment and truncation are written as their integer values.
  Record(Join({"DrawString", "\"" + zelcore::UTF16to8(text) + "\"", std::to_string(x) + "," + std::to_string(y),
               brush->Describe(), font->Describe(), std::to_string(alignment), std::to_string(truncation),
               limner::Describe(truncationWidth)}));
}

float SurfaceInterface::MeasureStringWidth(const zelcore::UTF16String& text, const FontP& font) {
  return font->MeasureStringWidth(text);
}

void SurfaceInterface::PaintRect(const RectF32& rect, const ColorRGBA& color) {
  Record(Join({"PaintRect", limner::Describe(rect), limner::Describe(color)}));
}

void SurfaceInterface::DrawOutline(const RectF32& rect, const ColorRGBA& color, float rounding, float lineWidth) {
  Record(Join({"DrawOutline", limner::Describe(rect), limner::Describe(color), limner::Describe(rounding),
               limner::Describe(lineWidth), "all"}));
}

void SurfaceInterface::DrawRoundedFill(const RectF32& rect, const ColorRGBA& color, float rounding) {
  Record(Join({"DrawRoundedFill", limner::Describe(rect), limner::Describe(color), limner::Describe(rounding)}));
}

void SurfaceInterface::StrokePath(const PathP& path, const PenP& pen) {
  Record(Join({"StrokePath", path->Describe(), pen->Describe()}));
}

void SurfaceInterface::FillPath(const PathP& path, const BrushP& brush, bool nonZeroWinding) {
  Record(Join({"FillPath", path->Describe(), brush->Describe(), Flag(nonZeroWinding)}));
}

void SurfaceInterface::ShadePath(const PathP& path, const ShaderP& shader, bool nonZeroWinding) {
  Record(Join({"ShadePath", path->Describe(), shader->Describe(), Flag(nonZeroWinding)}));
}

// The passed matrix is combined with the current transform through Then, but only the passed
// matrix is logged, not the result.
void SurfaceInterface::Transform(const MatrixF32& matrix) {
  mState.transform = matrix.Then(mState.transform);
  Record("Transform " + limner::Describe(matrix));
}

// Intersects the current clip with the path's bounding box, not its exact shape, and clamps the
// size at 0 when they do not overlap. Clip {0,0,100,100} with bounds {50,50,100,100} becomes
// {50,50,50,50}. The winding flag is only logged.
void SurfaceInterface::Clip(const PathP& path, bool nonZeroWinding) {
  const RectF32 bounds = path->Bounds();
  const float left = std::max(mState.clip.left, bounds.left);
  const float top = std::max(mState.clip.top, bounds.top);
  const float right = std::min(mState.clip.left + mState.clip.width, bounds.left + bounds.width);
  const float bottom = std::min(mState.clip.top + mState.clip.height, bounds.top + bounds.height);
  mState.clip = RectF32{left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
  Record(Join({"Clip", path->Describe(), Flag(nonZeroWinding)}));
}

// The sums are done in double so an int left plus width cannot overflow. The strict > means
// touching edges do not count: clip {0,0,10,10} and rect {10,0,5,5} give right == left, so the
// result is false.
bool SurfaceInterface::IsWithinClipBounds(const Rect32& rect) const {
  const RectF32& clip = mState.clip;
  const double left = std::max<double>(clip.left, rect.left);
  const double top = std::max<double>(clip.top, rect.top);
  const double right = std::min<double>(clip.left + clip.width, static_cast<double>(rect.left) + rect.width);
  const double bottom = std::min<double>(clip.top + clip.height, static_cast<double>(rect.top) + rect.height);
  return right > left && bottom > top;
}

void SurfaceInterface::DrawImage(const ImageInterface& image, const PointF32& topLeft, float opacity) {
  Record(Join({"DrawImage", image.Describe(), limner::Describe(topLeft), limner::Describe(opacity)}));
}

void SurfaceInterface::DrawImage(const ImageInterface& image, const RectF32& destination, const RectF32* source,
                                 float opacity) {
  // A null source is logged as "whole".
  Record(Join({"DrawImage", image.Describe(), limner::Describe(destination),
               source ? limner::Describe(*source) : std::string("whole"), limner::Describe(opacity)}));
}

void SurfaceInterface::SetAntiAliasPolicy(AntiAliasPolicy policy) {
  // Any other policy value is ignored: the state is not changed and nothing is logged.
  if (policy != kAntiAliasPolicy_None && policy != kAntiAliasPolicy_Med && policy != kAntiAliasPolicy_High) return;
  mState.antiAlias = policy;
  Record("SetAntiAliasPolicy " + std::to_string(policy));
}

// Each call makes a new image named "surface#N" with the surface's clamped size.
ImageP SurfaceInterface::GetSurfaceImage() const {
  return ImageP(new ImageInterface(zelcore::UTF8to16("surface#" + std::to_string(mNumber)),
                                   static_cast<float>(mWidth), static_cast<float>(mHeight)));
}

void SurfaceInterface::Flush() { Record("Flush"); }

ShaderP SupplierInterface::CreateLinearShader(const PointF32& from, const PointF32& to, const ColorRGBA& fromColor,
                                              const ColorRGBA& toColor) {
  return std::make_shared<Shader>(Shader::kLinear, from, to, fromColor, toColor);
}

ShaderP SupplierInterface::CreateRadialShader(const PointF32& centre, const PointF32& edge,
                                              const ColorRGBA& centreColor, const ColorRGBA& edgeColor) {
  return std::make_shared<Shader>(Shader::kRadial, centre, edge, centreColor, edgeColor);
}

SurfaceP SupplierInterface::CreateOffscreenSurface(int width, int height, bool opaque) {
  SurfaceP surface(new SurfaceInterface(width, height));
  // The creation is logged under the new surface's own number with its clamped size. The opaque
  // flag is only logged.
  Append(surface->Number(), Join({"CreateOffscreenSurface", std::to_string(surface->Width()),
                                 std::to_string(surface->Height()), Flag(opaque)}));
  return surface;
}

// Writes to this context's own mLog, not the shared drawing log, in the form "DrawImage <name> at
// x,y factor f".
void Limner::DrawImage(const ImageInterface& image, const PointF32& topLeft, float factor) {
  std::ostringstream line;
  line << "DrawImage " << zelcore::UTF16to8(image.Name()) << " at " << topLeft.x << "," << topLeft.y << " factor "
       << factor;
  mLog.push_back(line.str());
}

}  // namespace limner

namespace zelui::testing {

const zelcore::testing::BoundedLog<std::string>& DrawingLog() { return limner::DrawingLog(); }

int LiveDrawingObjects(limner::DrawingKind kind) { return limner::LiveCounts()[static_cast<size_t>(kind)]; }

// The surface is created here and its pointer is handed to mContext together with mSupplier.
LendableContext::LendableContext(int width, int height)
    : mSurface(new limner::SurfaceInterface(width, height)), mContext(&mSupplier, mSurface.get()) {}

}  // namespace zelui::testing
