/*
 * Turns a node's transform and note tracks into XML elements and back, each writer paired with a
 * reader of the same names. ReadTransform creates new controllers, gives them their static value
 * and then adds the keys; missing attributes take defaults, while values out of range or of an
 * unknown class end the read through Fail. Look-at targets are stored as target numbers and joined
 * to their nodes only after the whole node tree is read, because a target may stand later in the
 * file.
 */
#include "HostSceneFormat.h"

// Animation in the host scene file: transform controllers with their class, sub-controller classes
// and keys, look-at rotations with their targets, the Biped mixer, and note tracks.
namespace MaxSdk {
namespace SceneFile {

namespace {

// The sub-controller classes the file keeps, by the class the reader creates again.
struct PositionClass {
    Class_ID id;
    // Makes the controller with the value it has before any key is added.
    PositionKeyControl* (*create)(const Point3&);
};
const PositionClass kPositionClasses[] = {{linearPositionClassID, NewLinearPositionControl},
                                          {splinePositionClassID, NewSplinePositionControl}};
struct RotationClass {
    Class_ID id;
    RotationKeyControl* (*create)(const Quat&);
};
const RotationClass kRotationClasses[] = {{linearRotationClassID, NewLinearRotationControl},
                                          {splineRotationClassID, NewSplineRotationControl}};

template <class Entry, std::size_t N>
const Entry& ClassEntry(const TiXmlElement& element, const char* attribute, const Entry (&entries)[N]) {
    // A missing attribute means the first entry of the table, the linear class, so the order of
    // the entries matters. A class that cannot be parsed or is not in the table ends in Fail,
    // which must not return, as no value follows it.
    if (!element.Attribute(attribute)) return entries[0];
    Class_ID id;
    if (ParseClass(element.Attribute(attribute), id))
        for (const Entry& entry : entries)
            if (entry.id == id) return entry;
    Fail(element, std::string("\"") + attribute + "\" names no key controller class of the host");
}

// Serves any key type with a time and a value that Text can format, so position, rotation and
// scale keys share it.
template <class Key>
void WriteKeys(TiXmlElement& element, const char* name, const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        TiXmlElement written(name);
        written.SetAttribute("time", key.time);
        written.SetAttribute("value", Text(key.value));
        element.InsertEndChild(written);
    }
}

void WriteLookAt(TiXmlElement& element, LookAtControl& lookAt, TargetNumbers& numbers) {
    TiXmlElement written(Names::LookAt);
    written.SetAttribute("constraint", FlagText(lookAt.ClassID() == lookAtConstraintClassID));
    written.SetAttribute("axis", lookAt.GetTargetAxis());
    written.SetAttribute("flip", FlagText(lookAt.GetTargetAxisFlip() != FALSE));
    std::vector<double> targets;
    // Numbers are kept as doubles because Format takes those; a double holds every int exactly.
    // The order of the targets is the controller's own, and ReadLookAt appends them in the same
    // order.
    for (int i = 0; i < lookAt.GetNumTargets(); ++i) targets.push_back(numbers.IdOf(lookAt.GetNode(i)));
    written.SetAttribute("targets", Format(targets));
    element.InsertEndChild(written);
}

void ReadLookAt(const TiXmlElement& element, PRSControl& prs, ReadContext& context) {
    auto* lookAt = new LookAtControl(Flag(element, "constraint", false));
    prs.SetRotationController(lookAt);
    lookAt->SetTargetAxis(WholeNumber(element, "axis", 0, 0, 2));
    lookAt->SetTargetAxisFlip(Flag(element, "flip", false));
    // An absent attribute is a look-at without targets, not a fault.
    std::vector<double> targets = element.Attribute("targets") ? NumberList(element, "targets", 1) : std::vector<double>();
    // Checked before the link below casts to int: 2.5 or 0 is refused here, and so is a number
    // past 2147483647, which the cast could not hold.
    for (double id : targets) RequireWhole(element, "a look-at target", id, 1, 0x7FFFFFFF);
    // Runs from ResolveLinks, after this function has returned. The list of targets is therefore
    // copied, while element and context are held by reference and must live until then, as they do
    // inside ReadFile.
    context.Link([&element, targets, lookAt, &context]() {
        for (double id : targets) {
            // The cast gives null both for an unknown number and for one that belongs to something
            // else, such as a layer or a material.
            auto* node = dynamic_cast<INode*>(context.numbers.TargetOf(int(id)));
            if (!node || !lookAt->AppendTarget(node))
                Fail(element, "look-at target " + Format({id}) + " is no node of the file, or one target too many");
        }
    });
}

void WriteMixer(TiXmlElement& element, IMixer& mixer) {
    TiXmlElement written(Names::Mixer);
    for (int g = 0; g < mixer.NumTrackgroups(); ++g) {
        IMXtrackgroup* group = mixer.GetTrackgroup(g);
        TiXmlElement groupElement(Names::TrackGroup);
        for (int t = 0; t < group->NumTracks(); ++t) {
            IMXtrack* track = group->GetTrack(t);
            TiXmlElement trackElement(Names::Track);
            trackElement.SetAttribute("type", track->GetTrackType());
            // Rows are kept by position, so no row number in the file can size anything.
            for (int r = 0; r < track->NumRows(); ++r) {
                // Written even when it has no clips, because ReadMixer finds a row's number by
                // counting elements: clips in row 2 alone need two empty rows before theirs.
                TiXmlElement row(Names::Row);
                for (int c = 0; c < track->NumClips(r); ++c) {
                    IMXclip* clip = track->GetClip(c, r);
                    int start = 0, end = 0;
                    clip->GetGlobalBounds(&start, &end);
                    TiXmlElement clipElement(Names::Clip);
                    clipElement.SetAttribute("file", clip->GetFilename());
                    clipElement.SetAttribute("start", start);
                    clipElement.SetAttribute("end", end);
                    row.InsertEndChild(clipElement);
                }
                trackElement.InsertEndChild(row);
            }
            groupElement.InsertEndChild(trackElement);
        }
        written.InsertEndChild(groupElement);
    }
    element.InsertEndChild(written);
}

void ReadMixer(const TiXmlElement& element, IMixer& mixer) {
    ForEachChild(element, Names::TrackGroup, [&](const TiXmlElement& g) {
        IMXtrackgroup* group = mixer.AddTrackgroup();
        ForEachChild(g, Names::Track, [&](const TiXmlElement& t) {
            IMXtrack* track = group->AddTrack(WholeNumber(t, "type", 0, 0, 0x7FFFFFFF));
            // Starts again at 0 for each track and is shared by reference with the lambdas below.
            int row = 0;
            ForEachChild(t, Names::Row, [&](const TiXmlElement& r) {
                ForEachChild(r, Names::Clip, [&](const TiXmlElement& c) {
                    track->AddClip(row, TextOf(c, "file"), WholeNumber(c, "start", 0, INT32_MIN, INT32_MAX),
                                   WholeNumber(c, "end", 0, INT32_MIN, INT32_MAX));
                });
                // Counts rows without clips as well, which keeps the later ones in place.
                ++row;
            });
        });
    });
}

}  // namespace

void WriteTransform(TiXmlElement& parent, INode* node, TargetNumbers& numbers) {
    auto* prs = dynamic_cast<PRSControl*>(node->GetTMController());
    // A node with another kind of controller gets no transform element, and ReadNode then leaves
    // the controller of the new node alone.
    if (!prs) return;
    TiXmlElement transform(Names::Transform);
    transform.SetAttribute("class", ClassText(prs->ClassID()));
    // Needed only as an argument to Evaluate; the interval itself is not written.
    Interval valid = FOREVER;
    if (auto* position = dynamic_cast<PositionKeyControl*>(prs->GetPositionController())) {
        transform.SetAttribute("positionClass", ClassText(position->ClassID()));
        // The value at time 0 is what ReadTransform creates the controller with. It is the only
        // record of the position when there are no keys.
        transform.SetAttribute("position", Text(position->Evaluate(0, valid)));
        WriteKeys(transform, Names::PositionKey, position->Keys());
    }
    // A rotation is written either as keys or as a look-at element, and ReadTransform tells the
    // two apart by whether that element is there.
    if (auto* rotation = dynamic_cast<RotationKeyControl*>(prs->GetRotationController())) {
        transform.SetAttribute("rotationClass", ClassText(rotation->ClassID()));
        transform.SetAttribute("rotation", Text(rotation->Evaluate(0, valid)));
        WriteKeys(transform, Names::RotationKey, rotation->Keys());
    } else if (auto* lookAt = dynamic_cast<LookAtControl*>(prs->GetRotationController())) {
        WriteLookAt(transform, *lookAt, numbers);
    }
    if (auto* scale = dynamic_cast<ScaleKeyControl*>(prs->GetScaleController())) {
        transform.SetAttribute("scale", Text(scale->Evaluate(0, valid).s));
        WriteKeys(transform, Names::ScaleKey, scale->Keys());
    }
    // Null for a controller that offers no Biped master, which then gets no mixer element.
    if (auto* master = static_cast<IBipMaster*>(prs->GetInterface(ULONG(I_BIPINTERFACE))))
        WriteMixer(transform, *master->GetMixer());
    parent.InsertEndChild(transform);
}

void ReadTransform(const TiXmlElement& element, INode* node, ReadContext& context) {
    // Without a class the transform is a plain position, rotation and scale controller.
    Class_ID classId = element.Attribute("class") ? ClassOf(element) : prsControlClassID;
    // Both Biped classes are one type here, told apart by the flag: true for the body, false for a
    // slave. Any other id goes to a PRSControl that is given that id.
    PRSControl* prs = classId == bipedBodyControlClassID || classId == bipedSlaveControlClassID
                          ? new BipedControl(classId == bipedBodyControlClassID)
                          : new PRSControl(classId);
    node->SetTMController(prs);
    // The class is looked up first, so an unknown one fails before a controller is created.
    PositionKeyControl* position = ClassEntry(element, "positionClass", kPositionClasses)
                                       .create(element.Attribute("position") ? PointOf(element, "position") : Point3());
    prs->SetPositionController(position);
    ForEachKey(element, Names::PositionKey, [&](TimeValue t, const TiXmlElement& key) { position->AddKey(t, PointOf(key, "value")); });
    // A look-at element takes precedence: a rotation class, value or keys beside it are not read.
    if (const TiXmlElement* lookAt = element.FirstChildElement(Names::LookAt)) {
        ReadLookAt(*lookAt, *prs, context);
    } else {
        RotationKeyControl* rotation = ClassEntry(element, "rotationClass", kRotationClasses)
                                           .create(element.Attribute("rotation") ? QuatOf(element, "rotation") : Quat());
        prs->SetRotationController(rotation);
        ForEachKey(element, Names::RotationKey, [&](TimeValue t, const TiXmlElement& key) { rotation->AddKey(t, QuatOf(key, "value")); });
    }
    // Scale has a single controller class, so no class attribute is looked up. A missing scale
    // means 1 on each axis, not 0, which would flatten the object.
    ScaleKeyControl* scale = NewScaleControl(element.Attribute("scale") ? PointOf(element, "scale") : Point3(1, 1, 1));
    prs->SetScaleController(scale);
    ForEachKey(element, Names::ScaleKey, [&](TimeValue t, const TiXmlElement& key) { scale->AddKey(t, ScaleValue(PointOf(key, "value"))); });
    const TiXmlElement* mixer = element.FirstChildElement(Names::Mixer);
    auto* master = static_cast<IBipMaster*>(prs->GetInterface(ULONG(I_BIPINTERFACE)));
    // Must come before the mixer is read, as master is dereferenced there. A Biped body without a
    // mixer element is accepted.
    if (mixer && !master) Fail(*mixer, "a mixer on a transform that is no Biped body controller");
    if (mixer) ReadMixer(*mixer, *master->GetMixer());
}

void WriteNoteTracks(TiXmlElement& parent, Animatable& owner) {
    for (int i = 0; i < owner.NumNoteTracks(); ++i) {
        TiXmlElement track(Names::NoteTrack);
        for (const auto& key : owner.GetNoteTrack(i)->keys) {
            TiXmlElement note(Names::Note);
            note.SetAttribute("time", key->time);
            note.SetAttribute("text", key->note.data());
            track.InsertEndChild(note);
        }
        // A track without notes is written too, so the number and order of the tracks survive.
        parent.InsertEndChild(track);
    }
}

void ReadNoteTracks(const TiXmlElement& parent, Animatable& owner) {
    ForEachChild(parent, Names::NoteTrack, [&](const TiXmlElement& track) {
        NoteTrack* read = NewDefaultNoteTrack();
        // Added before its notes are read, so each note goes into a track the owner already has.
        owner.AddNoteTrack(read);
        ForEachKey(track, Names::Note, [&](TimeValue t, const TiXmlElement& note) { read->AddNote(t, TextOf(note, "text").c_str()); });
    });
}

}  // namespace SceneFile
}  // namespace MaxSdk
