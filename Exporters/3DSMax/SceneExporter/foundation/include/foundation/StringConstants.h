/*
 * Supplies the program's texts as wxString constants, grouped by where they are used: product
 * names, stored setting words, dialog texts, OGRE names, and the names and extensions of exported
 * files. There is no logic here; code picks a constant by its qualified name or walks a keyword
 * table. In such a table the array owns the strings and the named references only point into it,
 * so the position of a word matters as much as its spelling. Interface texts can be reworded as
 * long as their placeholders stay, but setting words and file vocabulary must keep matching data
 * that was already saved.
 */
#pragma once

#include <wx/string.h>

// The exporter's fixed texts. Code refers to these instead of repeating literals. They are inline
// variables: each one is built once, before any ordinary static object of a translation unit that
// includes this header, in the order written here, and destroyed in the reverse order; so other
// start-up objects may use them safely. Equal texts of different groups are separate constants: take
// the one of your own group. Keyword tables pair an array of the words, in their stored order, with
// a name for each word.
namespace Quorvel {

namespace ProductTexts {
// The long and the short name of the host are different strings, so text built with one is not
// found by searching for the other. The wxS macro gives each literal the character type wxString
// stores, which avoids a conversion.
inline const wxString FullHostName = wxS("3D Studio Max");
inline const wxString HostName = wxS("3DS Max");
inline const wxString MaterialEditor = wxS("Material Editor");
inline const wxString MapChannel = wxS("Map Channel");
// Written into every .scene file and shown by the About box.
inline const wxString ExporterVersion = wxS("2.3.6");
inline const wxString MakerName = wxS("The Quorvel developers");
// Spells out the host and the maker again instead of joining HostName and MakerName, so a change
// to either of those has to be repeated here.
inline const wxString MakerDescription = wxS("Quorvel scene exporter for 3DS Max, by the Quorvel developers");
// The "author" of a scene document unless the host scene names one.
inline const wxString DefaultAuthor = wxS("Quorvel Scene Exporter (https://quorvel.example.org)");
}  // namespace ProductTexts

// The words in which the settings store enumerated values; compared without regard to case.
namespace Keywords {

// Mesh animation types, with the names the dialogs show for the kinds of mesh animation.
namespace MeshAnimationType {
// The names below are bound by position. A word inserted at the front would leave MorphOnly bound
// to Words[0], now the new word, and shift the meaning of the rest without a compile error. Add
// new words at the end, or renumber the references together with the array.
inline const wxString Words[] = {wxS("morphOnly"), wxS("combinedMorphOnly"), wxS("morph"), wxS("pose")};
// A reference, not a copy: &MorphOnly equals &Words[0], so a word found by walking the table and
// the named word are the same object.
inline const wxString& MorphOnly = Words[0];
inline const wxString& CombinedMorphOnly = Words[1];
inline const wxString& Morph = Words[2];
inline const wxString& Pose = Words[3];
// Not parallel to Words: there are six names for four words, in another order. Words[1] is
// "combinedMorphOnly" but DisplayNames[1] is "Morph", so an index found in one array must not be
// used in the other.
inline const wxString DisplayNames[] = {wxS("Pose"), wxS("Morph"), wxS("Combined Morph"), wxS("Skeleton"),
                                        wxS("Skeleton + Pose"), wxS("Skeleton + Morph")};
inline const wxString& PoseDisplayName = DisplayNames[0];
inline const wxString& MorphDisplayName = DisplayNames[1];
inline const wxString& CombinedMorphDisplayName = DisplayNames[2];
// From here on the names describe animation with a skeleton, alone or joined with poses or morphs;
// no entry of Words mentions a skeleton.
inline const wxString& SkeletonDisplayName = DisplayNames[3];
inline const wxString& SkeletonPoseDisplayName = DisplayNames[4];
inline const wxString& SkeletonMorphDisplayName = DisplayNames[5];
}  // namespace MeshAnimationType

// Node visibility.
namespace NodeVisibility {
// The order forms two pairs: the odd positions are the hiding words and positions 2 and 3 are the
// tree forms, so Words[3] is "treeHidden".
inline const wxString Words[] = {wxS("visible"), wxS("hidden"), wxS("treeVisible"), wxS("treeHidden")};
inline const wxString& Visible = Words[0];
inline const wxString& Hidden = Words[1];
inline const wxString& TreeVisible = Words[2];
inline const wxString& TreeHidden = Words[3];
}  // namespace NodeVisibility

// Billboard types.
namespace BillboardType {
// Same order as OGRE's BillboardType enum, from BBT_POINT at 0 to BBT_PERPENDICULAR_SELF at 4.
// Reordering the words would end that match.
inline const wxString Words[] = {wxS("point"), wxS("orientedCommon"), wxS("orientedSelf"),
                                 wxS("perpendicularCommon"), wxS("perpendicularSelf")};
inline const wxString& Point = Words[0];
inline const wxString& OrientedCommon = Words[1];
inline const wxString& OrientedSelf = Words[2];
inline const wxString& PerpendicularCommon = Words[3];
inline const wxString& PerpendicularSelf = Words[4];
}  // namespace BillboardType

// Billboard origins.
namespace BillboardOrigin {
// Starts with the centre and then goes clockwise from the top left corner. This is not the order
// of OGRE's BillboardOrigin enum, which runs row by row: BBO_TOP_LEFT is 0 and BBO_CENTER is 4,
// whereas here "center" is 0 and "topLeft" is 1. An index must be mapped, not cast.
inline const wxString Words[] = {wxS("center"), wxS("topLeft"), wxS("topCenter"), wxS("topRight"),
                                 wxS("centerRight"), wxS("bottomRight"), wxS("bottomCenter"),
                                 wxS("bottomLeft"), wxS("centerLeft")};
inline const wxString& Center = Words[0];
inline const wxString& TopLeft = Words[1];
inline const wxString& TopCenter = Words[2];
inline const wxString& TopRight = Words[3];
inline const wxString& CenterRight = Words[4];
inline const wxString& BottomRight = Words[5];
inline const wxString& BottomCenter = Words[6];
inline const wxString& BottomLeft = Words[7];
inline const wxString& CenterLeft = Words[8];
}  // namespace BillboardOrigin

// Billboard rotation types.
namespace BillboardRotationType {
// Same order as OGRE's BillboardRotationType enum, where BBR_VERTEX is 0 and BBR_TEXCOORD is 1.
inline const wxString Words[] = {wxS("vertex"), wxS("texCoord")};
inline const wxString& Vertex = Words[0];
inline const wxString& TexCoord = Words[1];
}  // namespace BillboardRotationType

// Level-of-detail reduction: by a vertex count or by a percentage.
namespace LodReductionType {
// "vertex" is also a billboard rotation word, and both tables have a reference named Vertex. Keep
// the namespace in the name when using it, as the wrong one would compile and even compare equal.
inline const wxString Words[] = {wxS("vertex"), wxS("percent")};
inline const wxString& Vertex = Words[0];
inline const wxString& Percent = Words[1];
}  // namespace LodReductionType

// Up axis; its users compare with the z word.
namespace UpAxis {
// With a single word in the table, a comparison can only tell z from everything else; "y", an
// empty text and a misspelt word all give the same answer.
inline const wxString Words[] = {wxS("z")};
inline const wxString& Z = Words[0];
}  // namespace UpAxis

// Scene scale units.
namespace SceneScaleUnit {
// Plural words in American spelling, so neither "meter" nor "metres" matches. The table carries no
// conversion factors; whoever reads the unit has to supply them.
inline const wxString Words[] = {wxS("meters"), wxS("kilometers"), wxS("feet"), wxS("miles")};
inline const wxString& Meters = Words[0];
inline const wxString& Kilometers = Words[1];
inline const wxString& Feet = Words[2];
inline const wxString& Miles = Words[3];
}  // namespace SceneScaleUnit

// Render systems.
namespace RenderSystem {
// As case is ignored in comparisons, a stored "OpenGL" matches this word too.
inline const wxString Words[] = {wxS("opengl")};
inline const wxString& OpenGl = Words[0];
}  // namespace RenderSystem

// Byte order of binary meshes.
namespace ByteOrder {
// These words name the byte order itself, so neither of them means the order of the running
// machine.
inline const wxString Words[] = {wxS("little"), wxS("big")};
inline const wxString& Little = Words[0];
inline const wxString& Big = Words[1];
}  // namespace ByteOrder

// Tangent and binormal semantics.
namespace TangentSemantic {
// The reference name Tex0Tex1 and its word "tex0tex1" differ in case. The stored form is the word,
// so copy that, not the name, where a text is written.
inline const wxString Words[] = {wxS("tangentBinormal"), wxS("tex0tex1")};
inline const wxString& TangentBinormal = Words[0];
inline const wxString& Tex0Tex1 = Words[1];
}  // namespace TangentSemantic

// Shadow techniques.
namespace ShadowTechnique {
// The positions are not OGRE's ShadowTechnique values, which are combinations of bits:
// "stencilModulative" is 1 here, but SHADOWTYPE_STENCIL_MODULATIVE is 0x12. The shadows item of a
// scene document writes its technique word unchanged, so a new spelling here would also show up in
// exported scenes.
inline const wxString Words[] = {wxS("none"), wxS("stencilModulative"), wxS("stencilAdditive"),
                                 wxS("textureModulative"), wxS("textureAdditive"),
                                 wxS("textureModulativeIntegrated"), wxS("textureAdditiveIntegrated")};
// The one reference of this table whose name differs from its word: the stored text is "none".
inline const wxString& NoShadows = Words[0];
inline const wxString& StencilModulative = Words[1];
inline const wxString& StencilAdditive = Words[2];
inline const wxString& TextureModulative = Words[3];
inline const wxString& TextureAdditive = Words[4];
inline const wxString& TextureModulativeIntegrated = Words[5];
inline const wxString& TextureAdditiveIntegrated = Words[6];
}  // namespace ShadowTechnique

// Shadow camera set-ups.
namespace ShadowCameraSetup {
// One word for each of the five set-up classes of the scene document's shadows, in the order in
// which those classes are declared. A new kind of set-up needs both a class and a word.
inline const wxString Words[] = {wxS("uniform"), wxS("uniformFocused"), wxS("lispsm"), wxS("pssm"),
                                 wxS("planeOptimal")};
inline const wxString& Uniform = Words[0];
inline const wxString& UniformFocused = Words[1];
inline const wxString& Lispsm = Words[2];
inline const wxString& Pssm = Words[3];
inline const wxString& PlaneOptimal = Words[4];
}  // namespace ShadowCameraSetup

// Animation time scale types.
namespace AnimationTimeScaleType {
// "length" occurs again as SceneVocabulary::Length, and InterfaceTexts::Length is the capitalised
// label. This one is a setting's value, not an attribute name or a caption.
inline const wxString Words[] = {wxS("normalize"), wxS("length")};
inline const wxString& Normalize = Words[0];
inline const wxString& Length = Words[1];
}  // namespace AnimationTimeScaleType

// Fog modes.
namespace FogMode {
// Not in the order of OGRE's FogMode enum. There FOG_NONE is 0 and FOG_LINEAR is 3, while "linear"
// is 0 here; only "exp" at 1 and "exp2" at 2 agree. The table has no word for the absence of fog.
inline const wxString Words[] = {wxS("linear"), wxS("exp"), wxS("exp2")};
inline const wxString& Linear = Words[0];
inline const wxString& Exp = Words[1];
inline const wxString& Exp2 = Words[2];
}  // namespace FogMode

// Primitive types of exported geometry.
namespace PrimitiveType {
// There is no word for triangles, so geometry made of them is not described by this table.
inline const wxString Words[] = {wxS("points"), wxS("lines")};
inline const wxString& Points = Words[0];
inline const wxString& Lines = Words[1];
}  // namespace PrimitiveType

// Node animation interpolation: spline for translation, spherical for rotation.
namespace NodeAnimationInterpolation {
// These are not two choices of one setting: the first belongs to translation and the second to
// rotation. Linear has no word, and the positions are not mode numbers, since a node animation's
// mode 0 is linear while Words[0] is "spline".
inline const wxString Words[] = {wxS("spline"), wxS("spherical")};
inline const wxString& Spline = Words[0];
inline const wxString& Spherical = Words[1];
}  // namespace NodeAnimationInterpolation

// Skinning and morph modifier classes, with the names the dialogs show for them.
namespace ModifierClass {
inline const wxString Words[] = {wxS("morpher"), wxS("physique"), wxS("skin")};
inline const wxString& Morpher = Words[0];
inline const wxString& Physique = Words[1];
inline const wxString& Skin = Words[2];
// Parallel to Words, unlike the display names of the mesh animation types: position 1 is
// "physique" in one array and "Physique" in the other. A new modifier class has to be added to
// both arrays at the same position.
inline const wxString DisplayNames[] = {wxS("Morpher"), wxS("Physique"), wxS("Skin")};
inline const wxString& MorpherDisplayName = DisplayNames[0];
inline const wxString& PhysiqueDisplayName = DisplayNames[1];
inline const wxString& SkinDisplayName = DisplayNames[2];
}  // namespace ModifierClass

// Resource location types.
namespace ResourceLocationType {
// The first two positions agree with LocationType of the scene document's resource locations,
// where ZIP_ARCHIVE is 0 and FOLDER is 1. "file" at 2 has no value in that enum, so a position
// must not be cast to it unchecked.
inline const wxString Words[] = {wxS("zip"), wxS("directory"), wxS("file")};
inline const wxString& Zip = Words[0];
inline const wxString& Directory = Words[1];
inline const wxString& File = Words[2];
}  // namespace ResourceLocationType

// Extended value types; type n (1 to 6) is Words[n - 1].
namespace ExtendedValueType {
// Because types count from 1, type 3 is Words[2], "color". Type 0 would read before the array and
// type 7 past its end, so check the range of a stored number before using it as an index.
inline const wxString Words[] = {wxS("int"), wxS("float"), wxS("color"), wxS("string"), wxS("object"),
                                 wxS("material")};
inline const wxString& Int = Words[0];
inline const wxString& Float = Words[1];
// American spelling, while the element names of scene files use "colour", as in "colourDiffuse".
// The two are not interchangeable.
inline const wxString& Color = Words[2];
inline const wxString& String = Words[3];
inline const wxString& Object = Words[4];
inline const wxString& Material = Words[5];
}  // namespace ExtendedValueType

}  // namespace Keywords

// Captions, labels, messages, file filters and log texts. Names ending in Format hold printf
// placeholders.
namespace InterfaceTexts {
// A label without the product name; SceneSettingsCaption further down is the longer form, "Quorvel
// Scene Settings".
inline const wxString SceneSettings = wxS("Scene Settings");
inline const wxString All = wxS("All");
// The capitalised choice shown to users. The stored word for no shadows is "none", under
// Keywords::ShadowTechnique.
inline const wxString NoneChoice = wxS("None");
inline const wxString Default = wxS("Default");
inline const wxString Id = wxS("ID");
inline const wxString Value = wxS("Value");
inline const wxString FlagNameRequired = wxS("You must enter a flag name.");
// By this rule "12" is refused and "12a" is accepted: one character that is not a digit is enough.
inline const wxString FlagNameIsNumber = wxS("The flag name cannot be a number. You must add at least one non-numeric character.");
inline const wxString FlagNameInUse = wxS("The flag name you have entered is already in use. Please enter a unique name.");
inline const wxString FlagBitInUse = wxS("The flag bit you have selected is already in use. Please select a unique bit.");
inline const wxString DataEntryError = wxS("Data Entry Error");
inline const wxString ChooseDirectory = wxS("Choose Directory");
inline const wxString ChooseFile = wxS("Choose File");
// Upper case, while the extension on the next line is lower case. A match between a file name and
// this pattern has to ignore case, or "types.userdatatypes.xml" would not be found.
inline const wxString UserDataTypesFilePattern = wxS("*.USERDATATYPES.XML");
inline const wxString UserDataTypesExtension = wxS(".userdatatypes.xml");
// A wxWidgets file dialog reads a filter as pairs split by "|": first the text shown, then the
// pattern applied. The pattern in brackets is only part of the shown text, so a changed extension
// must be changed in both halves.
inline const wxString UserDataTypesFileFilter = wxS("User Data Types Files (*.userdatatypes.xml)|*.userdatatypes.xml");
inline const wxString ZipFileFilter = wxS("Zip Files (*.zip)|*.zip");
inline const wxString HelperIconFileFilter = wxS("Quorvel Custom Helper Icon (*.chi)|*.chi");
inline const wxString MaterialFileFilter = wxS("Ogre Material (*.material)|*.material");
inline const wxString DdsFileFilter = wxS("DDS Files (*.dds)|*.dds");
// Takes a single string, so a number must be turned into text first; the text "10" gives
// "(Default: 10)".
inline const wxString DefaultValueFormat = wxS("(Default: %s)");
inline const wxString FromFieldRequired = wxS("\"From\" field is required");
inline const wxString ToFieldRequired = wxS("\"To\" field is required");
inline const wxString RenameBitmap = wxS("Rename Bitmap");
inline const wxString RenameBitmapExtension = wxS("Rename Bitmap Extension");
inline const wxString AddQueryFlag = wxS("Add Query Flag");
inline const wxString AddVisibilityFlag = wxS("Add Visibility Flag");
inline const wxString AddCustomParameter = wxS("Add Custom Parameter");
inline const wxString EditCustomParameter = wxS("Edit Custom Parameter");
inline const wxString Name = wxS("Name");
inline const wxString Track = wxS("Track");
// Singular and plural are separate texts, so the caller picks one by the count: 1 goes with
// "Frame", other counts with "Frames".
inline const wxString Frame = wxS("Frame");
inline const wxString Frames = wxS("Frames");
inline const wxString Length = wxS("Length");
inline const wxString Sampling = wxS("Sampling");
inline const wxString Looped = wxS("Looped");
inline const wxString AddNodeAnimation = wxS("Add Node Animation");
inline const wxString EditNodeAnimation = wxS("Edit Node Animation");
inline const wxString AddMeshAnimation = wxS("Add Mesh Animation");
inline const wxString EditMeshAnimation = wxS("Edit Mesh Animation");
// Answers for display; they are not the "true" and "false" that stand among the font image texts.
inline const wxString Yes = wxS("Yes");
inline const wxString No = wxS("No");
inline const wxString AnimationNameRequired = wxS("Animation name required.");
inline const wxString AnimationNameInUse = wxS("There is already an animation with this name. Please enter a unique name.");
// The message asks for a start strictly before the end, so a range from 10 to 10 breaks the rule
// as much as one from 20 to 10, although the constant's name speaks only of a later start.
inline const wxString StartFrameAfterEndFrame = wxS("The start frame must be less than the end frame.");
inline const wxString ObjectRequired = wxS("You must choose an object.");
inline const wxString BoneRequired = wxS("You must choose a bone.");
inline const wxString TranslationComponentRequired = wxS("You must check at least one translation component to remove.");
inline const wxString Distance = wxS("Distance");
inline const wxString Object = wxS("Object");
inline const wxString AddManualLod = wxS("Add Manual LOD");
inline const wxString EditManualLod = wxS("Edit Manual LOD");
// The display names of mesh animation types and of modifier classes are in Keywords::MeshAnimationType
// and Keywords::ModifierClass.
inline const wxString ObjectSettingsCaptionFormat = wxS("Quorvel Object Settings - %s");
// Complete as it stands, unlike the captions above and below it, which need the name of an object
// for their placeholder.
inline const wxString SceneSettingsCaption = wxS("Quorvel Scene Settings");
inline const wxString UserDataSettingsCaptionFormat = wxS("Quorvel User Data Settings - %s");
inline const wxString NoMaterial = wxS("No Material");
inline const wxString ExportFinished = wxS("Export finished");
inline const wxString ErrorRunningExporter = wxS("Error running exporter");
inline const wxString ErrorInitializingExporter = wxS("Error initializing exporter");
inline const wxString ExportingMaterials = wxS("Exporting materials");
inline const wxString ExportingScene = wxS("Exporting scene");
// The singular case has a text of its own because SecondsFormat would give "1 seconds".
inline const wxString OneSecond = wxS("1 second");
// Needs an int argument; a floating-point duration has to be rounded or cast before it is passed.
// A value of 0 gives "0 seconds".
inline const wxString SecondsFormat = wxS("%d seconds");
// Needs a floating-point count of minutes, not seconds: 90 seconds must be passed as 1.5 and then
// reads "1.50 minutes".
inline const wxString MinutesFormat = wxS("%.2f minutes");
inline const wxString StartedExportFormat = wxS("Started export on %s");
// The date comes first and the duration second. Both are strings, so the duration must already be
// a finished text such as "1.50 minutes", not a number.
inline const wxString FinishedExportFormat = wxS("Finished export on %s. Total time: %s");
// The source path comes first, then the destination. Both are strings, so swapping them compiles
// and gives a wrong message.
inline const wxString ImageCopyDestinationReadOnlyFormat = wxS("Could not copy image file from '%s' to '%s'. Destination file exists already and is read-only.");
inline const wxString NoValidObjectSelected = wxS("No valid object is currently selected.\n\nYou must select a valid object before editing its settings.");
inline const wxString ObjectSettingsErrorCaption = wxS("Quorvel Object Settings Error");
inline const wxString SelectImageFile = wxS("Select Image File");
inline const wxString AllImageFiles = wxS("All Image Files");
inline const wxString Files = wxS("Files");
inline const wxString MaterialViewerCaption = wxS("Quorvel Material Viewer");
inline const wxString MaterialViewerSettingsCaption = wxS("Quorvel Material Viewer Settings");
inline const wxString Sphere = wxS("Sphere");
inline const wxString Cube = wxS("Cube");
inline const wxString Plane = wxS("Plane");
inline const wxString ErrorCaption = wxS("Quorvel Error");
inline const wxString Ogre3DErrorCaption = wxS("Quorvel Ogre3D Error");
inline const wxString GraphicsInitializationError = wxS("There was an error initializing the Quorvel graphics system.\n\nPlease check that your graphics card is running in a high-quality video mode.");
inline const wxString UnknownError = wxS("Unknown error");
inline const wxString InvalidResourceLocationsCaption = wxS("Quorvel Invalid Resource Locations");
// Ends with an empty line, so the list of locations can be appended directly.
// VerifyResourceLocations does not start with a line break, so the list must end with one to keep
// the two apart.
inline const wxString ResourceLocationsNotFound = wxS("The following resource locations could not be found:\n\n");
inline const wxString VerifyResourceLocations = wxS("Please verify that the locations you have entered are correct.");
inline const wxString Output = wxS("Output:");
inline const wxString Errors = wxS("Errors:");
inline const wxString NothingExportedToView = wxS("Nothing has been exported, so there is no file to view.");
inline const wxString ViewerErrorCaption = wxS("Quorvel Viewer Error");
// The viewer goes into the brackets and the full command after the colon, in this order.
inline const wxString RunningExternalViewerFormat = wxS("Running external viewer (%s) with command: %s");
inline const wxString RenderingCubeMapFormat = wxS("Rendering cube map to %s");
inline const wxString SceneViewCaption = wxS("Quorvel Scene");
inline const wxString ViewportCaption = wxS("Quorvel Viewport");
inline const wxString MaterialExportErrorCaption = wxS("Quorvel Material Export Error");
// The placeholder is the title of a window: with ProductTexts::MaterialEditor the last line reads
// "Try opening the Material Editor window and selecting a material."
inline const wxString NoMaterialSelectedFormat = wxS("No material is currently selected.\n\nTry opening the %s window and selecting a material.");
inline const wxString MaterialExporterCaption = wxS("Quorvel Material Exporter");
inline const wxString TextureCoordinateSetsDiffer = wxS("Texture coordinate sets must be the same among all submeshes in order to edit them at the same time.");
inline const wxString SecondsUnit = wxS("s");
// Chosen by count like the frame labels: "sample" for 1, "samples" otherwise.
inline const wxString Sample = wxS("sample");
inline const wxString Samples = wxS("samples");
inline const wxString AddQueryFlagAlias = wxS("Add Query Flag Alias");
inline const wxString AddVisibilityFlagAlias = wxS("Add Visibility Flag Alias");
inline const wxString Progress = wxS("Progress");
inline const wxString TotalProgress = wxS("Total progress");
inline const wxString Project = wxS("Project");
inline const wxString Custom = wxS("Custom");
inline const wxString Entering = wxS("Entering");
inline const wxString Leaving = wxS("Leaving");
inline const wxString NoDuplicateObjectNames = wxS("No objects have duplicate names.");
// The names go in the middle of the message, between an empty line above and a single line break
// below. If the list itself ends with a line break, the question is set off by an empty line as
// well.
inline const wxString DuplicateObjectNamesFoundFormat = wxS("The following duplicate object names were found:\n\n%s\nWould you like to select the object(s) with duplicate names?");
inline const wxString DuplicateObjectNameCheckCaption = wxS("Duplicate Object Name Check");
// With ProductTexts::HostName this gives "3DS Max Exporter".
inline const wxString ExporterNameFormat = wxS("%s Exporter");
}  // namespace InterfaceTexts

// OGRE object names of the scene views and the material viewer, resource groups and archive types.
namespace OgreNames {
// OGRE finds objects by their exact name, case included, so the code that creates an object and
// the code that looks it up should both use the constant. The leading underscores are part of the
// name.
inline const wxString ViewportShadowCasterMaterial = wxS("__viewportShadowCasterMaterial");
inline const wxString ViewportShadowReceiverMaterial = wxS("__viewportShadowReceiverMaterial");
inline const wxString MorphOrPoseAnimation = wxS("__morphOrPoseAnimation");
inline const wxString SceneViewResources = wxS("QuorvelSceneViewResources");
inline const wxString MaterialViewerState = wxS("QuorvelMaterialViewerState");
inline const wxString MaterialViewerRenderWindow = wxS("QuorvelMaterialViewerRenderWindow");
inline const wxString MaterialViewerMaterial = wxS("__QuorvelMaterialViewerMaterial");
inline const wxString MaterialViewerSceneManager = wxS("__QuorvelMaterialViewerSceneManager");
inline const wxString MaterialViewerCamera = wxS("__QuorvelMaterialViewerCamera");
inline const wxString MaterialViewerLight = wxS("__QuorvelMaterialViewerLight");
inline const wxString MaterialViewerPlane = wxS("__QuorvelMaterialViewerPlane");
inline const wxString MaterialViewerCube = wxS("__QuorvelMaterialViewerCube");
inline const wxString MaterialViewerSphere = wxS("__QuorvelMaterialViewerSphere");
// Three resource groups are named in this namespace: this one, WorldResourceGroup and
// SceneViewResources. OGRE looks a resource up within the group it is asked for, so the longer
// names are not parts of "Quorvel" but groups of their own.
inline const wxString ResourceGroup = wxS("Quorvel");
inline const wxString WorldResourceGroup = wxS("QuorvelWorld");
// The type names under which OGRE registers its zip and folder archives, matched exactly. They are
// not the setting words "zip" and "directory", which must be translated to these before a location
// is added to OGRE.
inline const wxString ZipArchiveType = wxS("Zip");
inline const wxString FileSystemArchiveType = wxS("FileSystem");
inline const wxString DummyName = wxS("__dummy__");
}  // namespace OgreNames

namespace FontImageTexts {
inline const wxString FalseWord = wxS("false");
inline const wxString TrueWord = wxS("true");
inline const wxString Caption = wxS("Quorvel Font Image Creator");
// The second pair lets the user see files with other extensions, so a chosen file need not end in
// ".fisettings".
inline const wxString SettingsFileFilter = wxS("Font Image Settings (*.fisettings)|*.fisettings|All Files (*.*)|*.*");
// A wxWidgets file dialog reports the chosen filter as a position from 0, so PNG is 0 and TGA is
// 1. Code that derives the image format from that position depends on this order.
inline const wxString ImageFileFilter = wxS("PNG Files (*.png)|*.png|TGA Files (*.tga)|*.tga");
// By the same count, ".fontdef" is filter 0 and ".cfg" is filter 1.
inline const wxString FontDefinitionFileFilter = wxS("Ogre Font Definition Files (*.fontdef)|*.fontdef|Font Configuration Files (*.cfg)|*.cfg");
inline const wxString FontFileFilter = wxS("TrueType Font Files (*.ttf)|*.ttf|All Files (*.*)|*.*");
}  // namespace FontImageTexts

// Attribute names of the data element setters.
namespace AttributeNames {
// XML names are case-sensitive: the attribute is the lower-case "x", not the constant's name. W
// serves the fourth component of a vector, while D is the distance of a plane.
inline const wxString X = wxS("x");
inline const wxString Y = wxS("y");
inline const wxString Z = wxS("z");
inline const wxString W = wxS("w");
inline const wxString D = wxS("d");
// A second set of names for the four components of a quaternion, apart from the plain x, y, z and
// w. The two sets do not replace each other: a reader that looks for "qw" finds nothing in "w".
inline const wxString Qx = wxS("qx");
inline const wxString Qy = wxS("qy");
inline const wxString Qz = wxS("qz");
inline const wxString Qw = wxS("qw");
inline const wxString R = wxS("r");
inline const wxString G = wxS("g");
inline const wxString B = wxS("b");
inline const wxString A = wxS("a");
// Plane components with a prefix, which lets them stand on an element that already uses x, y, z or
// d, since XML forbids two attributes of one name on an element.
inline const wxString PlaneX = wxS("planeX");
inline const wxString PlaneY = wxS("planeY");
inline const wxString PlaneZ = wxS("planeZ");
inline const wxString PlaneD = wxS("planeD");
inline const wxString Left = wxS("left");
inline const wxString Top = wxS("top");
inline const wxString Right = wxS("right");
inline const wxString Bottom = wxS("bottom");
inline const wxString Xml = wxS("xml");
}  // namespace AttributeNames

// Element and attribute names of .scene and .model files.
namespace SceneVocabulary {
// These spellings are the file format. XML compares names exactly, so "skybox" is not "skyBox",
// and changing a text here makes new files unreadable for a reader that expects the old name,
// though the exporter still compiles.
inline const wxString Scene = wxS("scene");
inline const wxString Name = wxS("name");
inline const wxString Id = wxS("id");
inline const wxString NoteTracks = wxS("noteTracks");
inline const wxString NoteTrack = wxS("noteTrack");
inline const wxString Note = wxS("note");
inline const wxString Time = wxS("time");
inline const wxString Camera = wxS("camera");
inline const wxString Fov = wxS("fov");
inline const wxString ProjectionType = wxS("projectionType");
inline const wxString OrthoWidth = wxS("orthoWidth");
inline const wxString OrthoHeight = wxS("orthoHeight");
inline const wxString Clipping = wxS("clipping");
inline const wxString Near = wxS("near");
inline const wxString Far = wxS("far");
inline const wxString Light = wxS("light");
inline const wxString Type = wxS("type");
inline const wxString CastShadows = wxS("castShadows");
inline const wxString ReceiveShadows = wxS("receiveShadows");
inline const wxString Power = wxS("power");
// Colour names put "colour" first and the kind after it, in British spelling; the ambient,
// background and shadow colours below follow the same pattern.
inline const wxString ColourDiffuse = wxS("colourDiffuse");
inline const wxString ColourSpecular = wxS("colourSpecular");
inline const wxString LightAttenuation = wxS("lightAttenuation");
inline const wxString Range = wxS("range");
inline const wxString Constant = wxS("constant");
inline const wxString Linear = wxS("linear");
// The format's word is "quadric". Keep this spelling when reading or writing the attenuation, as
// "quadratic" would be another name.
inline const wxString Quadric = wxS("quadric");
inline const wxString LightRange = wxS("lightRange");
inline const wxString Inner = wxS("inner");
inline const wxString Outer = wxS("outer");
inline const wxString QueryFlags = wxS("queryFlags");
inline const wxString VisibilityFlags = wxS("visibilityFlags");
// Two names one ending apart: "visible" and "visibility" are distinct in the file, so picking the
// wrong one still compiles but writes a name its reader does not look for.
inline const wxString Visible = wxS("visible");
inline const wxString Visibility = wxS("visibility");
inline const wxString RenderQueue = wxS("renderQueue");
inline const wxString RenderingDistance = wxS("renderingDistance");
inline const wxString CustomParameters = wxS("customParameters");
inline const wxString CustomParameter = wxS("customParameter");
inline const wxString Usage = wxS("usage");
// Belongs to the hardware buffer settings beside "usage", where a shadow is a copy of the buffer's
// contents. It has nothing to do with the shadows a light casts.
inline const wxString UseShadow = wxS("useShadow");
inline const wxString UseDepthTexture = wxS("useDepthTexture");
inline const wxString VertexBuffer = wxS("vertexBuffer");
inline const wxString IndexBuffer = wxS("indexBuffer");
// "material" and "materialName" are both in the vocabulary. Skies write their material under the
// short name, even though the field that holds it is called materialName.
inline const wxString Material = wxS("material");
inline const wxString Entity = wxS("entity");
inline const wxString Entities = wxS("entities");
inline const wxString Subentities = wxS("subentities");
inline const wxString Subentity = wxS("subentity");
inline const wxString MeshFile = wxS("meshFile");
inline const wxString Index = wxS("index");
inline const wxString MaterialName = wxS("materialName");
inline const wxString Plane = wxS("plane");
inline const wxString Normal = wxS("normal");
inline const wxString Distance = wxS("distance");
inline const wxString UpVector = wxS("upVector");
inline const wxString Width = wxS("width");
inline const wxString Height = wxS("height");
inline const wxString XSegments = wxS("xSegments");
inline const wxString YSegments = wxS("ySegments");
// Shortened, unlike the plane item's field textureCoordinateSets, so a text search for one does
// not find the other.
inline const wxString NumTexCoordSets = wxS("numTexCoordSets");
inline const wxString UTile = wxS("uTile");
inline const wxString VTile = wxS("vTile");
inline const wxString Normals = wxS("normals");
inline const wxString MovablePlane = wxS("movablePlane");
inline const wxString Environment = wxS("environment");
inline const wxString ColourAmbient = wxS("colourAmbient");
inline const wxString ColourBackground = wxS("colourBackground");
inline const wxString Nodes = wxS("nodes");
inline const wxString Node = wxS("node");
inline const wxString Scale = wxS("scale");
// Separate from "position": a transform is written as the children "position", "rotation" and
// "scale", so "translation" is not another spelling for the first of them.
inline const wxString Translation = wxS("translation");
inline const wxString Position = wxS("position");
inline const wxString Rotation = wxS("rotation");
inline const wxString TrackTarget = wxS("trackTarget");
inline const wxString NodeName = wxS("nodeName");
inline const wxString LocalDirection = wxS("localDirection");
// A different name from "quorvelVersion" near the end of this group; a reader must not take one
// for the other.
inline const wxString FormatVersion = wxS("formatVersion");
inline const wxString SceneManager = wxS("sceneManager");
inline const wxString UpAxis = wxS("upAxis");
inline const wxString UnitsPerMeter = wxS("unitsPerMeter");
inline const wxString UnitType = wxS("unitType");
inline const wxString MinOgreVersion = wxS("minOgreVersion");
inline const wxString Author = wxS("author");
inline const wxString Application = wxS("application");
inline const wxString Fog = wxS("fog");
inline const wxString Mode = wxS("mode");
inline const wxString ExpDensity = wxS("expDensity");
inline const wxString LinearStart = wxS("linearStart");
inline const wxString LinearEnd = wxS("linearEnd");
inline const wxString Shadows = wxS("shadows");
inline const wxString Technique = wxS("technique");
inline const wxString SelfShadow = wxS("selfShadow");
inline const wxString FarDistance = wxS("farDistance");
inline const wxString ColourShadow = wxS("colourShadow");
inline const wxString ShadowCameraSetup = wxS("shadowCameraSetup");
inline const wxString ShadowTextures = wxS("shadowTextures");
inline const wxString Size = wxS("size");
inline const wxString Count = wxS("count");
inline const wxString Offset = wxS("offset");
inline const wxString FadeStart = wxS("fadeStart");
inline const wxString FadeEnd = wxS("fadeEnd");
inline const wxString ShadowCasterMaterial = wxS("shadowCasterMaterial");
inline const wxString ShadowReceiverMaterial = wxS("shadowReceiverMaterial");
inline const wxString ResourceLocations = wxS("resourceLocations");
inline const wxString ResourceLocation = wxS("resourceLocation");
inline const wxString Recursive = wxS("recursive");
inline const wxString Bit = wxS("bit");
inline const wxString VisibilityFlag = wxS("visibilityFlag");
inline const wxString QueryFlag = wxS("queryFlag");
inline const wxString SkyBox = wxS("skyBox");
inline const wxString SkyDome = wxS("skyDome");
inline const wxString SkyPlane = wxS("skyPlane");
inline const wxString Enable = wxS("enable");
inline const wxString DrawFirst = wxS("drawFirst");
inline const wxString Curvature = wxS("curvature");
inline const wxString Tiling = wxS("tiling");
inline const wxString Bow = wxS("bow");
inline const wxString ParticleSystem = wxS("particleSystem");
inline const wxString Terrain = wxS("terrain");
inline const wxString DataFile = wxS("dataFile");
inline const wxString File = wxS("file");
inline const wxString BillboardSet = wxS("billboardSet");
inline const wxString Billboard = wxS("billboard");
inline const wxString PoolSize = wxS("poolSize");
inline const wxString AutoExtendPool = wxS("autoExtendPool");
inline const wxString CullIndividual = wxS("cullIndividual");
inline const wxString Sort = wxS("sort");
inline const wxString AccurateFacing = wxS("accurateFacing");
inline const wxString CommonDirection = wxS("commonDirection");
inline const wxString CommonUpVector = wxS("commonUpVector");
inline const wxString Origin = wxS("origin");
inline const wxString RotationType = wxS("rotationType");
inline const wxString TexCoordRectangle = wxS("texCoordRectangle");
// Three similar names that must be kept apart: "externals", "external" and "externalUserData". The
// last is the element that the container of material user data writes whenever it exists.
inline const wxString Externals = wxS("externals");
inline const wxString ExternalUserData = wxS("externalUserData");
inline const wxString External = wxS("external");
inline const wxString Item = wxS("item");
inline const wxString BoundingVolume = wxS("boundingVolume");
inline const wxString Radius = wxS("radius");
inline const wxString FaceCount = wxS("faceCount");
inline const wxString Faces = wxS("faces");
inline const wxString Face = wxS("face");
// The corners count from 1, so corner i of a zero-based triangle array goes under "v" followed by
// i + 1.
inline const wxString V1 = wxS("v1");
inline const wxString V2 = wxS("v2");
inline const wxString V3 = wxS("v3");
// The three names with leading underscores are distinct from "name", "id" and "userDataReference",
// so both forms can stand on one element without a clash.
inline const wxString HiddenName = wxS("__name");
inline const wxString HiddenId = wxS("__id");
inline const wxString HiddenUserDataReference = wxS("__userDataReference");
inline const wxString UserDataReference = wxS("userDataReference");
// Also the root element of a separate user data document, under which the entries are collected.
inline const wxString UserData = wxS("userData");
inline const wxString Object = wxS("object");
inline const wxString ModelFile = wxS("modelFile");
inline const wxString RenderTextures = wxS("renderTextures");
inline const wxString RenderTexture = wxS("renderTexture");
inline const wxString PixelFormat = wxS("pixelFormat");
inline const wxString TextureType = wxS("textureType");
inline const wxString Scheme = wxS("scheme");
inline const wxString ClearEveryFrame = wxS("clearEveryFrame");
inline const wxString AutoUpdate = wxS("autoUpdate");
inline const wxString HideRenderObject = wxS("hideRenderObject");
inline const wxString RenderObjectName = wxS("renderObjectName");
inline const wxString RenderPlane = wxS("renderPlane");
inline const wxString Materials = wxS("materials");
inline const wxString Pass = wxS("pass");
inline const wxString TextureUnit = wxS("textureUnit");
inline const wxString HiddenObjects = wxS("hiddenObjects");
inline const wxString HiddenObject = wxS("hiddenObject");
inline const wxString ExclusiveObjects = wxS("exclusiveObjects");
inline const wxString ExclusiveObject = wxS("exclusiveObject");
inline const wxString StaticGeometry = wxS("staticGeometry");
inline const wxString InstancedGeometry = wxS("instancedGeometry");
// The plural changes the ending, so a container's name cannot be formed by adding "s" to the name
// of its entries.
inline const wxString StaticGeometries = wxS("staticGeometries");
inline const wxString InstancedGeometries = wxS("instancedGeometries");
inline const wxString Dimensions = wxS("dimensions");
inline const wxString BatchCount = wxS("batchCount");
inline const wxString BoneAttachment = wxS("boneAttachment");
inline const wxString BoneAttachments = wxS("boneAttachments");
inline const wxString Bone = wxS("bone");
inline const wxString Animation = wxS("animation");
inline const wxString Animations = wxS("animations");
inline const wxString Loop = wxS("loop");
inline const wxString InterpolationMode = wxS("interpolationMode");
// Independent of "interpolationMode": a node animation keeps one mode for movement and another for
// rotation, so the two can differ.
inline const wxString RotationInterpolationMode = wxS("rotationInterpolationMode");
inline const wxString Length = wxS("length");
inline const wxString Keyframe = wxS("keyframe");
inline const wxString QuorvelVersion = wxS("quorvelVersion");
// Shared by three camera set-ups: uniform focused, LISPSM and PSSM. A new spelling here changes
// the output of all three.
inline const wxString UseAggressiveFocusRegion = wxS("useAggressiveFocusRegion");
inline const wxString UseSimpleOptimalAdjust = wxS("useSimpleOptimalAdjust");
inline const wxString OptimalAdjustFactor = wxS("optimalAdjustFactor");
inline const wxString LightDirectionThreshold = wxS("lightDirectionThreshold");
// The five split names are spelt exactly like the fields of the PSSM set-up, so a search for a
// field name also finds its place in the vocabulary.
inline const wxString SplitCount = wxS("splitCount");
inline const wxString SplitNearDistance = wxS("splitNearDistance");
inline const wxString SplitFarDistance = wxS("splitFarDistance");
inline const wxString SplitReduction = wxS("splitReduction");
inline const wxString SplitPadding = wxS("splitPadding");
inline const wxString SkeletonAnimationBlendMode = wxS("skeletonAnimationBlendMode");
}  // namespace SceneVocabulary

// Extensions of an export's output files.
namespace FileExtensions {
// The dot is included, so an extension is appended directly to a base name: "level" and MeshXml
// give "level.mesh.xml". Adding another dot would double it.
inline const wxString Material = wxS(".material");
inline const wxString MeshXml = wxS(".mesh.xml");
// A name that ends in ".mesh.xml" does not end in ".mesh", so a test of the ending tells the
// binary file from the XML one. A test for ".mesh" anywhere in the name would not.
inline const wxString Mesh = wxS(".mesh");
inline const wxString SkeletonXml = wxS(".skeleton.xml");
inline const wxString Skeleton = wxS(".skeleton");
inline const wxString Model = wxS(".model");
inline const wxString UserDataXml = wxS(".userdata.xml");
}  // namespace FileExtensions

// Names of an export's documents and of the material exporter's resource group.
namespace DocumentNames {
// Names used as keys inside the program, not file names. Documents are found by name in the
// document set, so use the constant and do not retype it: this name has two underscores in front,
// the two below have three on both sides.
inline const wxString MaterialExporterHandler = wxS("__MaterialExporterHandler");
inline const wxString SceneDataDocument = wxS("___sceneDataDocument___");
inline const wxString UserDataDocument = wxS("___userDataDocument___");
}  // namespace DocumentNames

}  // namespace Quorvel
