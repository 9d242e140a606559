#!/usr/bin/env python3
"""Writes the WiX source of the Windows package from what the two builds
give (installer/CMakeLists.txt): both bitnesses' DLLs, each in the Program
Files folder where hosts of its bitness look, and the registry rows that
their DllRegisterServer writes, as registry table rows of the package (no
self-registration).

Rows under CLSID and Interface, which 64-bit Windows keeps per bitness, and
rows that name a DLL go with that DLL's component of its bitness; the others
(the ProgIDs, the type library's version key) are shared by both bitnesses
and go once into a component of their own.

Usage: write_wxs.py OUTPUT PARTS_64 PARTS_32
PARTS_* is a build's installer/package-parts.txt. The version is wixl's
variable Version (wixl -D Version=...); wixl runs in OUTPUT's folder.
"""
import os
import sys
import uuid
from pathlib import Path
from xml.sax.saxutils import quoteattr

# Never change: a newer package replaces an older one by this code.
UPGRADE_CODE = "{C3EF8817-06F8-435F-A581-B577A31A2C78}"
# The namespace of the components' identifiers, which stay the same from one
# package to the next as long as a component's name does.
COMPONENT_NAMESPACE = uuid.UUID("6FA7D36B-B040-46E4-A775-3D0C5A930E0F")
DLLS = ("orvcore1.dll", "orvproviders.dll")
PER_BITNESS_KEYS = ("clsid\\", "interface\\")


def read_parts(path):
    parts = dict(line.split("=", 1) for line in Path(path).read_text().splitlines() if line)
    rows = []
    for line in Path(parts["rows"]).read_text(encoding="utf-8").splitlines():
        dll, key, name, data = line.split("\t")
        rows.append((dll, key, name, data))
    return parts, rows


def of_its_bitness(row):
    _, key, _, data = row
    return key.lower().startswith(PER_BITNESS_KEYS) or "[#module]" in data


def component_guid(name):
    return "{" + str(uuid.uuid5(COMPONENT_NAMESPACE, name)).upper() + "}"


def registry_value(row, file_id, key_path=False):
    _, key, name, data = row
    attributes = [f"Root=\"HKCR\"", f"Key={quoteattr(key)}"]
    if name:
        attributes.append(f"Name={quoteattr(name)}")
    attributes += [f"Value={quoteattr(data.replace('[#module]', f'[#{file_id}]'))}",
                   "Type=\"string\""]
    if key_path:
        attributes.append("KeyPath=\"yes\"")
    return "<RegistryValue " + " ".join(attributes) + "/>"


def dll_components(parts, rows, folder, indent):
    bits = parts["bits"]
    lines = []
    for dll in DLLS:
        file_id = f"{dll.split('.')[0]}_{bits}"
        win64 = " Win64=\"yes\"" if bits == "64" else ""
        lines.append(f"<Component Id=\"{file_id}\" Guid=\"{component_guid(file_id)}\"{win64}>")
        # wixl takes a source file's path relative to the folder it runs in.
        source = os.path.relpath(parts[dll], folder)
        lines.append(f"  <File Id=\"{file_id}\" Name=\"{dll}\" Source={quoteattr(source)}"
                     " KeyPath=\"yes\"/>")
        lines += ["  " + registry_value(row, file_id)
                  for row in rows if row[0] == dll and of_its_bitness(row)]
        lines.append("</Component>")
    return [indent + line for line in lines]


def shared_components(rows, indent):
    lines = []
    for dll in DLLS:
        shared = [row for row in rows if row[0] == dll and not of_its_bitness(row)]
        if not shared:
            continue
        name = f"{dll.split('.')[0]}_shared"
        lines.append(f"<Component Id=\"{name}\" Guid=\"{component_guid(name)}\" Win64=\"yes\">")
        lines += ["  " + registry_value(row, None, key_path=(i == 0))
                  for i, row in enumerate(shared)]
        lines.append("</Component>")
    return [indent + line for line in lines]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    output = Path(sys.argv[1])
    parts64, rows64 = read_parts(sys.argv[2])
    parts32, rows32 = read_parts(sys.argv[3])
    if (parts64["bits"], parts32["bits"]) != ("64", "32"):
        sys.exit("write_wxs.py: the first parts must be the 64-bit build's, the second the 32-bit")
    shared64 = [row for row in rows64 if not of_its_bitness(row)]
    shared32 = [row for row in rows32 if not of_its_bitness(row)]
    if shared64 != shared32:
        sys.exit("write_wxs.py: the bitnesses' DLLs register different shared keys: "
                 f"{sorted(set(shared64) ^ set(shared32))}")
    components = [f"{dll.split('.')[0]}_{bits}" for bits in ("64", "32") for dll in DLLS]
    components += [f"{dll.split('.')[0]}_shared" for dll in DLLS
                   if any(row[0] == dll for row in shared64)]
    text = "\n".join([
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<!-- Written by installer/write_wxs.py from the builds' registry rows. -->",
        "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">",
        "  <Product Id=\"*\" Name=\"Orvane audio format component\" Language=\"1033\""
        f" Version=\"$(var.Version)\" Manufacturer=\"Orvane\" UpgradeCode=\"{UPGRADE_CODE}\">",
        "    <Package InstallerVersion=\"200\" Compressed=\"yes\" InstallScope=\"perMachine\"",
        "             Description=\"The Orvane audio format component for 64-bit and 32-bit"
        " hosts\"/>",
        "    <MajorUpgrade DowngradeErrorMessage=\"A newer version of Orvane is already"
        " installed.\"/>",
        "    <Media Id=\"1\" Cabinet=\"orvane.cab\" EmbedCab=\"yes\"/>",
        "    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">",
        "      <Directory Id=\"ProgramFiles64Folder\">",
        "        <Directory Id=\"INSTALLDIR64\" Name=\"Orvane\">",
        *dll_components(parts64, rows64, output.parent, "          "),
        *shared_components(rows64, "          "),
        "        </Directory>",
        "      </Directory>",
        "      <Directory Id=\"ProgramFilesFolder\">",
        "        <Directory Id=\"INSTALLDIR32\" Name=\"Orvane\">",
        *dll_components(parts32, rows32, output.parent, "          "),
        "        </Directory>",
        "      </Directory>",
        "    </Directory>",
        "    <Feature Id=\"Component\" Title=\"Orvane\" Level=\"1\">",
        *[f"      <ComponentRef Id=\"{name}\"/>" for name in components],
        "    </Feature>",
        "  </Product>",
        "</Wix>",
        "",
    ])
    output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
