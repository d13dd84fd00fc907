#pragma once

// Each setting of an accessor's getter table read into the field of the same name of `values`
// through `reader` (a MaterialBlockReader).
#define QUORVEL_FILL_BOOL(name, id) values.name = reader.ReadBool(id);
#define QUORVEL_FILL_INT(name, id) values.name = reader.ReadInt(id);
#define QUORVEL_FILL_FLOAT(name, id) values.name = reader.ReadFloat(id);
#define QUORVEL_FILL_TEXT(name, id) values.name = reader.ReadWord(id);
#define QUORVEL_FILL_COLOUR(name, id, alpha) values.name = reader.ReadColour(id, alpha);
#define QUORVEL_FILL_BITMAP(name, id) values.name = reader.ReadBitmapPath(id);
