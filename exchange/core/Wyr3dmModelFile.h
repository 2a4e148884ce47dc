#pragma once
// Saving an OpenNURBS model as a 3DM file: the target is replaced only by a complete archive (see
// WyrOutputFile). Shared by the 3DM write session and the IGES import.
class ONX_Model;
class ON_TextLog;

// Writes the model as ONX_Model::Write does (version 2, 3 or 4, any other value 4; the start-section
// comment; messages to the log, which may be null). False when the file cannot be made, the model is
// refused, or the archive did not reach the file whole.
bool WriteModelFile(ONX_Model& model, const char* path, int version, const char* comment, ON_TextLog* log);
