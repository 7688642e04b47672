"""Builds the package's own copy of libdatetimelib and its extension module,
and puts both in the wheel.

build_py runs the CMake project beside this file (CMakeLists.txt), which
builds the library from the repository above and the extension module over its
C interface (ext/) for the Python running this build, in Release, and
installs both into the package folder. The wheel is tagged for that Python and
platform (cp311-cp311-linux_x86_64): the module is compiled against its C API.

pip builds in the source tree (pip 21.3 and later), so the repository above is
at hand; with PyPI out of reach, build without isolation against the
setuptools and wheel already installed:

    pip install --no-build-isolation ./python
"""

import os
import re
import sys
import subprocess
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from wheel.bdist_wheel import bdist_wheel

HERE = Path(__file__).resolve().parent


def library_version():
    """The version of the library, from the project() line of its CMakeLists."""
    text = (HERE.parent / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(datetimelib VERSION ([0-9.]+)", text).group(1)


class BuildWithLibrary(build_py):
    """Copies the Python sources, then builds and adds the shared library."""

    def run(self):
        super().run()
        build_temp = Path(self.get_finalized_command("build").build_temp) / "cmake"
        environment = dict(os.environ)
        environment.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "2")
        for command in (
            ["cmake", "-S", str(HERE), "-B", str(build_temp),
             "-DCMAKE_BUILD_TYPE=Release", f"-DPython3_EXECUTABLE={sys.executable}"],
            ["cmake", "--build", str(build_temp)],
            ["cmake", "--install", str(build_temp), "--prefix",
             str(Path(self.build_lib).resolve())],
        ):
            subprocess.run(command, check=True, env=environment)


class PlatformWheel(bdist_wheel):
    """A wheel for this Python and platform: it holds an extension module."""

    def finalize_options(self):
        super().finalize_options()
        self.root_is_pure = False


setup(
    version=library_version(),
    cmdclass={"build_py": BuildWithLibrary, "bdist_wheel": PlatformWheel},
)
