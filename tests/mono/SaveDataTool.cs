// Reads and writes the save record with the .NET BinaryFormatter, so that the game's own
// MS-NRBF writer and reader can be checked against an independent implementation.
//
//   SaveDataTool read FILE              prints the record held in FILE
//   SaveDataTool write FILE SET [LIB]   writes the value set SET (library name LIB) and prints it
//
// The printed form is one "member=value" line per member in declaration order: integers in
// decimal, booleans as true/false, floats as the hex of their IEEE bits, date-times as
// "ticks:kind" (kind 0 unspecified, 1 UTC, 2 local), arrays comma-separated or "null".
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData {
    public DateTime dateTime = DateTime.Now;
    public int scoreNormalEndless = 0;
    public int scoreInvertedEndless = 0;
    public int scoreMatchEndless = 0;
    public bool bMusic = true;
    public bool bSound = true;
    public bool bSingleTutorialShown = false;
    public bool bVersusTutorialShown = false;
    public bool bTimeAttackTutorialShown = false;
    public int[] singleNormalScores = new int[10];
    public int[] singleInvertScores = new int[10];
    public int[] singleMatchScores = new int[10];
    public bool bWarningShowed = false;
    public int[] scoreLeaderboard = new int[10];
    public int[] scoreLeaderboardPosition = new int[10];
    public int[] extraIntVars = new int[10];
    public float[] extraFloatVars = new float[10];
    public bool[] extraBoolVars = new bool[10];
    public DateTime extraDateTime = DateTime.Now;
}

// Maps the class to any library name on reading, and to a chosen one on writing.
sealed class AnyLibraryBinder : SerializationBinder {
    public string WriteLibrary;
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "SaveData") return typeof(SaveData);
        throw new SerializationException("unexpected class " + typeName);
    }
    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = WriteLibrary;
        typeName = null;
        if (type == typeof(SaveData)) typeName = "SaveData";
    }
}

static class SaveDataTool {
    static string Hex(float f) {
        return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }
    static string Date(DateTime d) {
        return d.Ticks.ToString(CultureInfo.InvariantCulture) + ":" + (int)d.Kind;
    }
    static string Join<T>(T[] a, Func<T, string> f) {
        if (a == null) return "null";
        var sb = new StringBuilder();
        for (int i = 0; i < a.Length; i++) {
            if (i > 0) sb.Append(',');
            sb.Append(f(a[i]));
        }
        return sb.ToString();
    }
    static string I(int v) { return v.ToString(CultureInfo.InvariantCulture); }
    static string B(bool v) { return v ? "true" : "false"; }

    static void Print(SaveData s) {
        var o = Console.Out;
        o.WriteLine("dateTime=" + Date(s.dateTime));
        o.WriteLine("scoreNormalEndless=" + I(s.scoreNormalEndless));
        o.WriteLine("scoreInvertedEndless=" + I(s.scoreInvertedEndless));
        o.WriteLine("scoreMatchEndless=" + I(s.scoreMatchEndless));
        o.WriteLine("bMusic=" + B(s.bMusic));
        o.WriteLine("bSound=" + B(s.bSound));
        o.WriteLine("bSingleTutorialShown=" + B(s.bSingleTutorialShown));
        o.WriteLine("bVersusTutorialShown=" + B(s.bVersusTutorialShown));
        o.WriteLine("bTimeAttackTutorialShown=" + B(s.bTimeAttackTutorialShown));
        o.WriteLine("singleNormalScores=" + Join(s.singleNormalScores, I));
        o.WriteLine("singleInvertScores=" + Join(s.singleInvertScores, I));
        o.WriteLine("singleMatchScores=" + Join(s.singleMatchScores, I));
        o.WriteLine("bWarningShowed=" + B(s.bWarningShowed));
        o.WriteLine("scoreLeaderboard=" + Join(s.scoreLeaderboard, I));
        o.WriteLine("scoreLeaderboardPosition=" + Join(s.scoreLeaderboardPosition, I));
        o.WriteLine("extraIntVars=" + Join(s.extraIntVars, I));
        o.WriteLine("extraFloatVars=" + Join(s.extraFloatVars, Hex));
        o.WriteLine("extraBoolVars=" + Join(s.extraBoolVars, B));
        o.WriteLine("extraDateTime=" + Date(s.extraDateTime));
    }

    static float Bits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    // The value sets the cross-check uses; each touches a different corner of the format.
    static SaveData Make(string set) {
        var s = new SaveData();
        switch (set) {
        case "default":
            s.dateTime = new DateTime(2024, 5, 17, 21, 4, 33, DateTimeKind.Local).AddTicks(1234567);
            s.extraDateTime = s.dateTime;
            break;
        case "extremes":
            s.dateTime = new DateTime(DateTime.MaxValue.Ticks, DateTimeKind.Utc);
            s.extraDateTime = new DateTime(0, DateTimeKind.Unspecified);
            s.scoreNormalEndless = int.MaxValue;
            s.scoreInvertedEndless = int.MinValue;
            s.scoreMatchEndless = -1;
            s.bMusic = false;
            s.bSound = false;
            s.bSingleTutorialShown = true;
            s.bVersusTutorialShown = true;
            s.bTimeAttackTutorialShown = true;
            s.bWarningShowed = true;
            for (int i = 0; i < 10; i++) {
                s.singleNormalScores[i] = i;
                s.singleInvertScores[i] = 10 - i;
                s.singleMatchScores[i] = i * 1000003 - 7;
                s.scoreLeaderboard[i] = int.MinValue + i;
                s.scoreLeaderboardPosition[i] = int.MaxValue - i;
                s.extraIntVars[i] = -i * 65537;
                s.extraBoolVars[i] = (i % 3) == 0;
            }
            s.extraFloatVars = new float[] {
                float.NaN, float.PositiveInfinity, float.NegativeInfinity, float.MaxValue,
                float.MinValue, float.Epsilon, -0.0f, 1.0f / 3.0f, Bits(0x7fc12345u), Bits(0xffffffffu)
            };
            break;
        case "local":
            s.dateTime = new DateTime(2001, 12, 31, 23, 59, 59, DateTimeKind.Local);
            s.extraDateTime = new DateTime(1, 1, 1, 0, 0, 0, DateTimeKind.Local);
            s.scoreMatchEndless = 42;
            break;
        case "nullarray":
            s.dateTime = new DateTime(2020, 2, 29, 12, 0, 0, DateTimeKind.Utc);
            s.extraDateTime = s.dateTime;
            s.singleInvertScores = null;
            s.extraFloatVars = null;
            s.extraBoolVars = null;
            s.singleNormalScores[9] = 10;
            break;
        case "lengths":
            s.dateTime = new DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind.Local);
            s.extraDateTime = s.dateTime;
            s.singleNormalScores = new int[] { 1, 2, 3 };
            s.singleMatchScores = new int[] { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
            s.extraFloatVars = new float[0];
            s.extraBoolVars = new bool[] { true, true, true, true, true, true, true, true, true, true, false, true };
            break;
        default:
            throw new ArgumentException("unknown value set " + set);
        }
        return s;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") {
                var f = new BinaryFormatter();
                f.Binder = new AnyLibraryBinder();
                using (var stream = File.OpenRead(args[1])) {
                    object o = f.Deserialize(stream);
                    if (stream.Position != stream.Length) throw new Exception("bytes after the record");
                    var s = o as SaveData;
                    if (s == null) throw new Exception("not a SaveData");
                    Print(s);
                }
                return 0;
            }
            if ((args.Length == 3 || args.Length == 4) && args[0] == "write") {
                var s = Make(args[2]);
                var f = new BinaryFormatter();
                var binder = new AnyLibraryBinder();
                binder.WriteLibrary = args.Length == 4 ? args[3] : typeof(SaveData).Assembly.FullName;
                f.Binder = binder;
                using (var stream = File.Create(args[1])) f.Serialize(stream, s);
                Print(s);
                return 0;
            }
            Console.Error.WriteLine("usage: SaveDataTool read FILE | write FILE SET [LIBRARY]");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine("SaveDataTool: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
