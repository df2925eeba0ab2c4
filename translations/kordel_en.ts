<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>GuiDialogs</name>
    <message>
        <source>这个版本的Kordel带来了新的板换数据。
选“改用新数据”，您现在的板换数据库（连同您的修改）将保存为备份：
%1
选“保留现有数据”则继续使用您现在的板换数据库，以后不再询问。</source>
        <translation>This version of Kordel brings new plate heat exchanger data.
&quot;Use the new data&quot; keeps your present reference database (with your changes) as a backup:
%1
&quot;Keep my data&quot; goes on with your present database; you will not be asked again.</translation>
    </message>
    <message>
        <source>Kordel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改用新数据</source>
        <translation>Use the new data</translation>
    </message>
    <message>
        <source>保留现有数据</source>
        <translation>Keep my data</translation>
    </message>
</context>
<context>
    <name>MediumRange</name>
    <message>
        <source>无液态参数</source>
        <translation>no liquid data</translation>
    </message>
    <message>
        <source>%1 … %2 ℃</source>
        <translation>%1 … %2 ℃</translation>
    </message>
    <message>
        <source>%1 … %2 MPa（%3 … %4 ℃）</source>
        <translation>%1 … %2 MPa (%3 … %4 ℃)</translation>
    </message>
</context>
<context>
    <name>ProfileTexts</name>
    <message>
        <source>没有校验结果</source>
        <translation>No rating results</translation>
    </message>
    <message>
        <source>逆流</source>
        <translation>counter-current</translation>
    </message>
    <message>
        <source>顺流</source>
        <translation>co-current</translation>
    </message>
    <message>
        <source>蒸汽冷凝</source>
        <translation>condensing steam</translation>
    </message>
    <message>
        <source>单相</source>
        <translation>single phase</translation>
    </message>
    <message>
        <source>%1 · %2 · 每台热负荷 %3 kW</source>
        <translation>%1 · %2 · heat load per unit %3 kW</translation>
    </message>
    <message>
        <source>每台传热量 Q (kW),自回路一出口端起</source>
        <translation>Heat transferred per unit Q (kW), from the outlet end of circuit 1</translation>
    </message>
    <message>
        <source>温度 T (℃)</source>
        <translation>Temperature T (℃)</translation>
    </message>
    <message>
        <source>冷凝段终点</source>
        <translation>End of condensation</translation>
    </message>
    <message>
        <source>露点</source>
        <translation>Dew point</translation>
    </message>
    <message>
        <source>饱和温度 Ts = %1</source>
        <translation>Saturation temperature Ts = %1</translation>
    </message>
    <message>
        <source>温度交叉</source>
        <translation>Temperature cross</translation>
    </message>
    <message>
        <source>回路一(热侧) %1 → %2</source>
        <translation>Circuit 1 (hot) %1 → %2</translation>
    </message>
    <message>
        <source>回路二(冷侧) %1 → %2</source>
        <translation>Circuit 2 (cold) %1 → %2</translation>
    </message>
    <message>
        <source>饱和温度</source>
        <translation>Saturation temperature</translation>
    </message>
    <message>
        <source>区段</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>热量 Q (kW)</source>
        <translation>Heat Q (kW)</translation>
    </message>
    <message>
        <source>面积 A (㎡)</source>
        <translation>Area A (m²)</translation>
    </message>
    <message>
        <source>平均温差 ΔTm (℃)</source>
        <translation>Mean difference ΔTm (℃)</translation>
    </message>
    <message>
        <source>合计</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>对数平均温差 LMTD = %1    修正系数 F = %2    F·LMTD = %3    计算面积 = %4 ㎡</source>
        <translation>LMTD = %1    correction factor F = %2    F·LMTD = %3    area required = %4 m²</translation>
    </message>
    <message>
        <source>冷凝段含过热段,其平均温差自入口温度取;两段面积为污垢状态,未计 F:计算面积 = 合计面积 / F</source>
        <translation>The condensing zone includes desuperheating, its mean difference taken from the inlet temperature; both zone areas are fouled and without F: area required = total area / F</translation>
    </message>
    <message>
        <source>温度曲线 T–Q</source>
        <translation>Temperature profile T–Q</translation>
    </message>
    <message>
        <source>过冷段</source>
        <translation>Subcooling</translation>
    </message>
    <message>
        <source>冷凝段(含过热)</source>
        <translation>Condensing (with desuperheating)</translation>
    </message>
    <message>
        <source>全程(单相)</source>
        <translation>Whole pack (single phase)</translation>
    </message>
    <message>
        <source>%1 · %2 片 · 流程 %3/%4</source>
        <translation>%1 · %2 plates · passes %3/%4</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>板式换热器选型计算书</source>
        <translation>Plate Heat Exchanger Data Sheet</translation>
    </message>
    <message>
        <source>用户:</source>
        <translation>Client:</translation>
    </message>
    <message>
        <source>项目:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>编号:</source>
        <translation>Doc. No.:</translation>
    </message>
    <message>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>设计人:</source>
        <translation>Designer:</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>回路一</source>
        <translation>Circuit 1</translation>
    </message>
    <message>
        <source>回路二</source>
        <translation>Circuit 2</translation>
    </message>
    <message>
        <source>介质</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>总流量</source>
        <translation>Total flow</translation>
    </message>
    <message>
        <source>单台流量</source>
        <translation>Flow per unit</translation>
    </message>
    <message>
        <source>进口温度</source>
        <translation>Inlet temperature</translation>
    </message>
    <message>
        <source>出口温度</source>
        <translation>Outlet temperature</translation>
    </message>
    <message>
        <source>密度(液相/气相)</source>
        <translation>Density (liquid/vapour)</translation>
    </message>
    <message>
        <source>比热(液相/气相)</source>
        <translation>Specific heat (liquid/vapour)</translation>
    </message>
    <message>
        <source>导热系数(液相/气相)</source>
        <translation>Conductivity (liquid/vapour)</translation>
    </message>
    <message>
        <source>动力粘度(液相/气相)</source>
        <translation>Viscosity (liquid/vapour)</translation>
    </message>
    <message>
        <source>污垢系数</source>
        <translation>Fouling factor</translation>
    </message>
    <message>
        <source>汽化潜热</source>
        <translation>Latent heat</translation>
    </message>
    <message>
        <source>单台允许压降</source>
        <translation>Allowed pressure drop per unit</translation>
    </message>
    <message>
        <source>设计压力/试验压力</source>
        <translation>Design/test pressure</translation>
    </message>
    <message>
        <source>设计温度</source>
        <translation>Design temperature</translation>
    </message>
    <message>
        <source>总热负荷</source>
        <translation>Total heat load</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>提供面积</source>
        <translation>Area provided</translation>
    </message>
    <message>
        <source>并联台数</source>
        <translation>Units in parallel</translation>
    </message>
    <message>
        <source>台</source>
        <translation>units</translation>
    </message>
    <message>
        <source>串联台数</source>
        <translation>Units in series</translation>
    </message>
    <message>
        <source>流程</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>程</source>
        <translation>-</translation>
    </message>
    <message>
        <source>压力降</source>
        <translation>Pressure drop</translation>
    </message>
    <message>
        <source>板间流速</source>
        <translation>Channel velocity</translation>
    </message>
    <message>
        <source>管中流速</source>
        <translation>Port velocity</translation>
    </message>
    <message>
        <source>单板面积</source>
        <translation>Area per plate</translation>
    </message>
    <message>
        <source>单台板片数/板片厚度(mm)</source>
        <translation>Plates per unit/plate thickness (mm)</translation>
    </message>
    <message>
        <source>传热系数(洁净/污垢)</source>
        <translation>OHTC k (clean/fouled)</translation>
    </message>
    <message>
        <source>对数平均温差(修正)</source>
        <translation>LMTD (corrected)</translation>
    </message>
    <message>
        <source>板片材料</source>
        <translation>Plate material</translation>
    </message>
    <message>
        <source>垫片材料</source>
        <translation>Gasket material</translation>
    </message>
    <message>
        <source>接口直径</source>
        <translation>Port diameter</translation>
    </message>
    <message>
        <source>备注:</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>(液-&gt;液)</source>
        <translation>(L-&gt;L)</translation>
    </message>
    <message>
        <source>(气-&gt;液)</source>
        <translation>(V-&gt;L)</translation>
    </message>
    <message>
        <source>(液-&gt;气)</source>
        <translation>(L-&gt;V)</translation>
    </message>
    <message>
        <source>(气-&gt;气)</source>
        <translation>(V-&gt;V)</translation>
    </message>
    <message>
        <source>(宽)</source>
        <translation>(wide)</translation>
    </message>
    <message>
        <source>(窄)</source>
        <translation>(narrow)</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CAboutDlg</name>
    <message>
        <source>关于Kordel</source>
        <translation>About Kordel</translation>
    </message>
    <message>
        <source>Kordel 1.1 版</source>
        <translation>Kordel version 1.1</translation>
    </message>
    <message>
        <source>欢迎使用Kordel</source>
        <translation>Welcome to Kordel</translation>
    </message>
    <message>
        <source>敬请提宝贵意见以便改进提高</source>
        <translation>Your comments and suggestions help us improve it</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CCorrectionDlg</name>
    <message>
        <source>请输入一个数字：%1</source>
        <translation>Enter a number: %1</translation>
    </message>
    <message>
        <source>温差修正系数</source>
        <translation>Temperature-difference correction factor</translation>
    </message>
    <message>
        <source>由于是不等流程布置,请依据GB151图表F2,查出温差修正系数并添写</source>
        <translation>The passes are unequal: read the correction factor F from chart F2 of GB 151 and enter it.</translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正系数(η)</source>
        <translation>Correction factor F (η)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kordel::gui::CHeatBalanceDlg</name>
    <message>
        <source>温度范围：</source>
        <translation>Temperature range:</translation>
    </message>
    <message>
        <source>气态：</source>
        <translation>Vapour: </translation>
    </message>
    <message>
        <source>请输入一个数字：%1</source>
        <translation>Enter a number: %1</translation>
    </message>
    <message>
        <source>进口相态：液态或气态</source>
        <translation>Inlet phase: liquid or vapour</translation>
    </message>
    <message>
        <source>板式换热器计算</source>
        <translation>Plate Heat Exchanger Calculation</translation>
    </message>
    <message>
        <source>公司名称：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>流量：</source>
        <translation>Flow:</translation>
    </message>
    <message>
        <source>进口温度：</source>
        <translation>Inlet temp.:</translation>
    </message>
    <message>
        <source>出口温度：</source>
        <translation>Outlet temp.:</translation>
    </message>
    <message>
        <source>总热负荷：</source>
        <translation>Heat load:</translation>
    </message>
    <message>
        <source>液态</source>
        <translation>liquid</translation>
    </message>
    <message>
        <source>回路一（热侧）</source>
        <translation>Circuit 1 (hot side)</translation>
    </message>
    <message>
        <source>回路二（冷侧）</source>
        <translation>Circuit 2 (cold side)</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other...</translation>
    </message>
    <message>
        <source>介质：</source>
        <translation>Medium:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单台压力降</source>
        <translation>Allowed ΔP per unit</translation>
    </message>
    <message>
        <source>KPa</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>工作压力：</source>
        <translation>Working pressure:</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>污垢系数：</source>
        <translation>Fouling factor:</translation>
    </message>
    <message>
        <source>㎡.℃/W</source>
        <translation>m².℃/W</translation>
    </message>
    <message>
        <source>热负荷</source>
        <translation>Heat load</translation>
    </message>
    <message>
        <source>KW</source>
        <translation>kW</translation>
    </message>
    <message>
        <source>裕度</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>》</source>
        <translation>»</translation>
    </message>
    <message>
        <source>供暖面积估算</source>
        <translation>Heating-area estimate</translation>
    </message>
    <message>
        <source>供暖面积</source>
        <translation>Heated area</translation>
    </message>
    <message>
        <source>《</source>
        <translation>«</translation>
    </message>
    <message>
        <source>㎡</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>等流程流向</source>
        <translation>Flow direction (equal passes)</translation>
    </message>
    <message>
        <source>顺流</source>
        <translation>Co-current</translation>
    </message>
    <message>
        <source>逆流</source>
        <translation>Counter-current</translation>
    </message>
    <message>
        <source>串联台数</source>
        <translation>Units in series</translation>
    </message>
    <message>
        <source>台</source>
        <translation>units</translation>
    </message>
    <message>
        <source>并联台数</source>
        <translation>Units in parallel</translation>
    </message>
    <message>
        <source>对数温差</source>
        <translation>LMTD</translation>
    </message>
    <message>
        <source>温度示意图</source>
        <translation>Temperature diagram</translation>
    </message>
    <message>
        <source>热平衡</source>
        <translation>Heat balance</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>气态</source>
        <translation>vapour</translation>
    </message>
    <message>
        <source>液态密度</source>
        <translation>Liquid density</translation>
    </message>
    <message>
        <source>液态比热容</source>
        <translation>Liquid specific heat</translation>
    </message>
    <message>
        <source>液态导热系数</source>
        <translation>Liquid conductivity</translation>
    </message>
    <message>
        <source>液态黏度</source>
        <translation>Liquid viscosity</translation>
    </message>
    <message>
        <source>气态密度</source>
        <translation>Vapour density</translation>
    </message>
    <message>
        <source>气态比热容</source>
        <translation>Vapour specific heat</translation>
    </message>
    <message>
        <source>气态导热系数：</source>
        <translation>Vapour conductivity:</translation>
    </message>
    <message>
        <source>气态黏度</source>
        <translation>Vapour viscosity</translation>
    </message>
    <message>
        <source>饱和 %1 ℃</source>
        <translation>Ts %1 ℃</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CMainFrame</name>
    <message>
        <source>按计算单重新选型(&amp;L)...</source>
        <translation>Rese&amp;lect from the Sheet...</translation>
    </message>
    <message>
        <source>没有计算单：请先打开一个项目文件或生成计算单。</source>
        <translation>There is no calculation sheet: open a project file or make a sheet first.</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>选型</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>板型参数</source>
        <translation>Plate Models</translation>
    </message>
    <message>
        <source>小工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>单位换算</source>
        <translation>Unit Conversion</translation>
    </message>
    <message>
        <source>另存XLS格式</source>
        <translation>Save as XLS</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 Kordel(&amp;A)...</source>
        <translation>&amp;About Kordel...</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>找不到翻译文件：%1</source>
        <translation>Cannot find the translation: %1</translation>
    </message>
    <message>
        <source>已打开的选型窗口在下次打开时使用新的语言。</source>
        <translation>The selection windows that are open change to the new language when they are opened again.</translation>
    </message>
    <message>
        <source>计算单已修改，是否保存到 %1？</source>
        <translation>The calculation sheet has changed. Save it to %1?</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Excel 2003 XML (*.xls)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kordel::gui::CMediumDlg</name>
    <message>
        <source>温度范围：</source>
        <translation>Temperature range:</translation>
    </message>
    <message>
        <source>液态：</source>
        <translation>Liquid: </translation>
    </message>
    <message>
        <source>气态：</source>
        <translation>Vapour: </translation>
    </message>
    <message>
        <source>请输入一个数字：%1</source>
        <translation>Enter a number: %1</translation>
    </message>
    <message>
        <source>“%1”必须大于0。</source>
        <translation>&quot;%1&quot; must be more than 0.</translation>
    </message>
    <message>
        <source>第%1行“%2”列%3，未保存。</source>
        <translation>Row %1, column &quot;%2&quot;: %3; not saved.</translation>
    </message>
    <message>
        <source>必须大于0</source>
        <translation>must be more than 0</translation>
    </message>
    <message>
        <source>不是一个数字</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>删除%1在%2℃的物性数据？</source>
        <translation>Delete the properties of %1 at %2 ℃?</translation>
    </message>
    <message>
        <source>介质参数</source>
        <translation>Medium Properties</translation>
    </message>
    <message>
        <source>气态</source>
        <translation>vapour</translation>
    </message>
    <message>
        <source>液态</source>
        <translation>liquid</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>采用</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>介  质  名  称</source>
        <translation>Medium names</translation>
    </message>
    <message>
        <source>物  性  列  表</source>
        <translation>Property samples</translation>
    </message>
    <message>
        <source>添加栏</source>
        <translation>New sample</translation>
    </message>
    <message>
        <source>介质名称</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>形态</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>定性温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>导热系数</source>
        <translation>Conductivity</translation>
    </message>
    <message>
        <source>密度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>粘度</source>
        <translation>Viscosity</translation>
    </message>
    <message>
        <source>比热</source>
        <translation>Specific heat</translation>
    </message>
    <message>
        <source>压力</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>潜热</source>
        <translation>Latent heat</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>比热容</source>
        <translation>Specific heat</translation>
    </message>
    <message>
        <source>动力粘度</source>
        <translation>Viscosity</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarks</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CPlateParamDlg</name>
    <message>
        <source>第%1行“%2”列%3，未保存。</source>
        <translation>Row %1, column &quot;%2&quot;: %3; not saved.</translation>
    </message>
    <message>
        <source>必须大于0</source>
        <translation>must be more than 0</translation>
    </message>
    <message>
        <source>不是一个数字</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>必须是整数</source>
        <translation>must be a whole number</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>单道流通面积</source>
        <translation>Channel flow area</translation>
    </message>
    <message>
        <source>当量直径</source>
        <translation>Equivalent diameter</translation>
    </message>
    <message>
        <source>接管直径1</source>
        <translation>Port diameter 1</translation>
    </message>
    <message>
        <source>接管直径2</source>
        <translation>Port diameter 2</translation>
    </message>
    <message>
        <source>最多板片数</source>
        <translation>Max. plates</translation>
    </message>
    <message>
        <source>单板面积</source>
        <translation>Area per plate</translation>
    </message>
    <message>
        <source>胶垫线展开长度</source>
        <translation>Gasket length</translation>
    </message>
    <message>
        <source>承压面积</source>
        <translation>Pressure-bearing area</translation>
    </message>
    <message>
        <source>板片长度</source>
        <translation>Plate length</translation>
    </message>
    <message>
        <source>板片宽度</source>
        <translation>Plate width</translation>
    </message>
    <message>
        <source>胶垫公称宽度</source>
        <translation>Gasket nominal width</translation>
    </message>
    <message>
        <source>宽窄流道</source>
        <translation>Channel type</translation>
    </message>
    <message>
        <source>高中低板</source>
        <translation>Resistance class</translation>
    </message>
    <message>
        <source>波纹板片参数</source>
        <translation>Plate Model Parameters</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Nu = Nu_C·Re^Nu_m·Pr^0.3(0.4)    Eu = Eu_C·Re^Eu_m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>厂家：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>K表示宽流道,Z表示窄流道,O表示等流道</source>
        <translation>K: wide channel, Z: narrow channel, O: equal channels</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CProfileWnd</name>
    <message>
        <source>温度曲线</source>
        <translation>Temperature Profile</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>保存温度曲线</source>
        <translation>Save the Temperature Profile</translation>
    </message>
    <message>
        <source>温度曲线.png</source>
        <translation>temperature-profile.png</translation>
    </message>
    <message>
        <source>PNG 图像 (*.png);;SVG 图形 (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CSelectionDlg</name>
    <message>
        <source>请输入一个数字：%1</source>
        <translation>Enter a number: %1</translation>
    </message>
    <message>
        <source>请输入一个整数：%1</source>
        <translation>Enter a whole number: %1</translation>
    </message>
    <message>
        <source>板片数（高）</source>
        <translation>Plate count (high)</translation>
    </message>
    <message>
        <source>板片数（中）</source>
        <translation>Plate count (mid)</translation>
    </message>
    <message>
        <source>板片数（低）</source>
        <translation>Plate count (low)</translation>
    </message>
    <message>
        <source>流程数（回路一）</source>
        <translation>Passes (circuit 1)</translation>
    </message>
    <message>
        <source>流程数（回路二）</source>
        <translation>Passes (circuit 2)</translation>
    </message>
    <message>
        <source>物性修正系数（回路一）</source>
        <translation>Viscosity correction (circuit 1)</translation>
    </message>
    <message>
        <source>物性修正系数（回路二）</source>
        <translation>Viscosity correction (circuit 2)</translation>
    </message>
    <message>
        <source>%1（回路一）</source>
        <translation>%1 (circuit 1)</translation>
    </message>
    <message>
        <source>%1（回路二）</source>
        <translation>%1 (circuit 2)</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>板片</source>
        <translation>Plates</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>波纹板</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>厚度</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密封胶垫</source>
        <translation>Gasket</translation>
    </message>
    <message>
        <source>允许温度</source>
        <translation>Allowed temp.</translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>板片数</source>
        <translation>Plate count</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mid</translation>
    </message>
    <message>
        <source>流程数</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>回路一</source>
        <translation>Circuit 1</translation>
    </message>
    <message>
        <source>回路二</source>
        <translation>Circuit 2</translation>
    </message>
    <message>
        <source>不等截面流道：</source>
        <translation>Unequal channels:</translation>
    </message>
    <message>
        <source>宽流道在回路一</source>
        <translation>Wide channels on circuit 1</translation>
    </message>
    <message>
        <source>宽流道在回路二</source>
        <translation>Wide channels on circuit 2</translation>
    </message>
    <message>
        <source>物性修正系数</source>
        <translation>Viscosity correction</translation>
    </message>
    <message>
        <source>计算结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>对数平均温差</source>
        <translation>LMTD</translation>
    </message>
    <message>
        <source>传热系数（污）</source>
        <translation>k fouled</translation>
    </message>
    <message>
        <source>W/.㎡.℃</source>
        <translation>W/(m².℃)</translation>
    </message>
    <message>
        <source>传热系数（洁）</source>
        <translation>k clean</translation>
    </message>
    <message>
        <source>计算面积</source>
        <translation>Area required</translation>
    </message>
    <message>
        <source>㎡</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>换热面积</source>
        <translation>Heat transfer area</translation>
    </message>
    <message>
        <source>提供面积</source>
        <translation>Area provided</translation>
    </message>
    <message>
        <source>裕度</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>流速与压降</source>
        <translation>Velocities and pressure drops</translation>
    </message>
    <message>
        <source>回路一：</source>
        <translation>Circuit 1:</translation>
    </message>
    <message>
        <source>回路二：</source>
        <translation>Circuit 2:</translation>
    </message>
    <message>
        <source>板间流速：</source>
        <translation>Channel velocity:</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>管中流速：</source>
        <translation>Port velocity:</translation>
    </message>
    <message>
        <source>压力降：</source>
        <translation>Pressure drop:</translation>
    </message>
    <message>
        <source>KPa</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>计算书</source>
        <translation>Calculation sheet</translation>
    </message>
    <message>
        <source>设计单位</source>
        <translation>Design office</translation>
    </message>
    <message>
        <source>设计人</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Doc. No.</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>框架</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>自动设计</source>
        <translation>Auto Design</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>设计</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>生成计算单</source>
        <translation>Make Sheet</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>板片型号</source>
        <translation>Plate model</translation>
    </message>
    <message>
        <source>面积</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>板片数量</source>
        <translation>Plates</translation>
    </message>
    <message>
        <source>压降1</source>
        <translation>Δp 1</translation>
    </message>
    <message>
        <source>压降2</source>
        <translation>Δp 2</translation>
    </message>
    <message>
        <source>管速1</source>
        <translation>Port v1</translation>
    </message>
    <message>
        <source>管速2</source>
        <translation>Port v2</translation>
    </message>
    <message>
        <source>不宜选用的原因</source>
        <translation>Not to be ordered because</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>正在设计各板型...</source>
        <translation>Designing every plate model...</translation>
    </message>
    <message>
        <source>正在设计 %1（已完成 %2 / %3）</source>
        <translation>Designing %1 (%2 of %3 done)</translation>
    </message>
    <message>
        <source>正在设计 %1</source>
        <translation>Designing %1</translation>
    </message>
    <message>
        <source>高%1/中%2/低%3</source>
        <translation>H%1/M%2/L%3</translation>
    </message>
    <message>
        <source> 回路一为宽流道</source>
        <translation> Wide channels on circuit 1</translation>
    </message>
    <message>
        <source> 回路二为宽流道</source>
        <translation> Wide channels on circuit 2</translation>
    </message>
    <message>
        <source>温度曲线</source>
        <translation>Temperature Profile</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CSplashWnd</name>
    <message>
        <source>板式换热器热力选型</source>
        <translation>Thermal selection of plate heat exchangers</translation>
    </message>
</context>
<context>
    <name>kordel::gui::CUnitConvertDlg</name>
    <message>
        <source>单位换算表</source>
        <translation>Unit Conversion</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>物理量名称：</source>
        <translation>Quantity:</translation>
    </message>
    <message>
        <source>单位1：</source>
        <translation>Unit 1:</translation>
    </message>
    <message>
        <source>单位2：</source>
        <translation>Unit 2:</translation>
    </message>
</context>
<context>
    <name>kordel::msg</name>
    <message>
        <source>回路1或2介质无液态参数</source>
        <comment>kNoLiquidData</comment>
        <translation>The medium of circuit 1 or 2 has no liquid properties</translation>
    </message>
    <message>
        <source>回路1介质无气态参数</source>
        <comment>kNoGasData</comment>
        <translation>The medium of circuit 1 has no vapour properties</translation>
    </message>
    <message>
        <source>参数条件不足,必须选择5个平衡条件</source>
        <comment>kTooFewConditions</comment>
        <translation>Too few conditions: choose 5 balance conditions</translation>
    </message>
    <message>
        <source>请为回路一或二选择介质</source>
        <comment>kNoMedium</comment>
        <translation>Choose a medium for circuit 1 or 2</translation>
    </message>
    <message>
        <source>入口温度不予计算</source>
        <comment>kInletsNotSolved</comment>
        <translation>Inlet temperatures are not solved for</translation>
    </message>
    <message>
        <source>回路1输入流量错误</source>
        <comment>kFlow1Wrong</comment>
        <translation>The flow of circuit 1 is wrong</translation>
    </message>
    <message>
        <source>回路一(热侧)入口温度应高于出口温度</source>
        <comment>kHotInletBelowOutlet</comment>
        <translation>The inlet temperature of circuit 1 (hot side) must be above its outlet temperature</translation>
    </message>
    <message>
        <source>回路一输入或输出温度超出介质范围</source>
        <comment>kCircuit1TemperatureOutOfRange</comment>
        <translation>An inlet or outlet temperature of circuit 1 is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>一次回路出口温度超出介质范围</source>
        <comment>kPrimaryOutletOutOfRange</comment>
        <translation>The primary outlet temperature is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>请为一次回路输入饱和压力</source>
        <comment>kEnterSaturationPressure</comment>
        <translation>Enter the saturation pressure of the primary circuit</translation>
    </message>
    <message>
        <source>一次回路输入压力超出介质范围</source>
        <comment>kPrimaryPressureOutOfRange</comment>
        <translation>The primary pressure is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>该一次回路(热侧)入口温度尚低于流体在该压力下的饱合温度,饱合温度为</source>
        <comment>kPrimaryInletBelowSaturation</comment>
        <translation>The primary (hot side) inlet temperature is below the fluid&apos;s saturation temperature at this pressure; the saturation temperature is </translation>
    </message>
    <message>
        <source>回路二输入流量错误</source>
        <comment>kFlow2Wrong</comment>
        <translation>The flow of circuit 2 is wrong</translation>
    </message>
    <message>
        <source>回路二(冷侧)入口温度应低于出口温度</source>
        <comment>kColdInletAboveOutlet</comment>
        <translation>The inlet temperature of circuit 2 (cold side) must be below its outlet temperature</translation>
    </message>
    <message>
        <source>输入温度超出介质范围</source>
        <comment>kInputTemperatureOutOfRange</comment>
        <translation>A temperature is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>回路二入口温度超出介质范围</source>
        <comment>kCircuit2InletOutOfRange</comment>
        <translation>The inlet temperature of circuit 2 is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>回路2出口温度超出介质范围</source>
        <comment>kCircuit2OutletOutOfRange</comment>
        <translation>The outlet temperature of circuit 2 is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>请检验二次回路(冷侧)出入口温度,出口温度应大于入口温度</source>
        <comment>kCheckSecondaryTemperatures</comment>
        <translation>Check the temperatures of the secondary (cold side) circuit: the outlet must be above the inlet</translation>
    </message>
    <message>
        <source>二次回路输入或输出温度超出介质范围</source>
        <comment>kSecondaryTemperatureOutOfRange</comment>
        <translation>An inlet or outlet temperature of the secondary circuit is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>回路1输出温度超出介质范围</source>
        <comment>kCircuit1OutletOutOfRange</comment>
        <translation>The outlet temperature of circuit 1 is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>回路一介质饱和压力超出介质范围</source>
        <comment>kCircuit1SaturationPressureOutOfRange</comment>
        <translation>The saturation pressure of circuit 1 is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>热负荷过低,回路一尚不能完全冷凝</source>
        <comment>kLoadTooLowToCondense</comment>
        <translation>The heat load is too low: circuit 1 does not condense completely</translation>
    </message>
    <message>
        <source>回路一(热侧)出口温度將低于介质范围</source>
        <comment>kHotOutletBelowRange</comment>
        <translation>The outlet temperature of circuit 1 (hot side) would fall below the medium&apos;s range</translation>
    </message>
    <message>
        <source>回路一(热侧)进出口温度超出介质范围</source>
        <comment>kCircuit1TemperaturesOutOfRange</comment>
        <translation>The inlet or outlet temperature of circuit 1 (hot side) is outside the medium&apos;s range</translation>
    </message>
    <message>
        <source>请输入饱和压力</source>
        <comment>kEnterSaturationPressureShort</comment>
        <translation>Enter the saturation pressure</translation>
    </message>
    <message>
        <source>回路1介质饱和压力超出介质范围</source>
        <comment>kCircuit1PressureOutOfRange</comment>
        <translation>The saturation pressure of the medium of circuit 1 is outside its range</translation>
    </message>
    <message>
        <source>该热侧入口温度尚低于流体在该压力下的饱合温度,饱合温度为</source>
        <comment>kHotInletBelowSaturation</comment>
        <translation>The hot-side inlet temperature is below the fluid&apos;s saturation temperature at this pressure; the saturation temperature is </translation>
    </message>
    <message>
        <source>回路一(热侧)进出口温度相同,无法求解流量</source>
        <comment>kCircuit1NoTemperatureChange</comment>
        <translation>Circuit 1 (hot side) has equal inlet and outlet temperatures: its flow cannot be solved</translation>
    </message>
    <message>
        <source>回路二(冷侧)进出口温度相同,无法求解流量</source>
        <comment>kCircuit2NoTemperatureChange</comment>
        <translation>Circuit 2 (cold side) has equal inlet and outlet temperatures: its flow cannot be solved</translation>
    </message>
    <message>
        <source>计算结果超出数值范围,请检查输入的流量和温度</source>
        <comment>kBalanceOutOfRange</comment>
        <translation>The result is out of numeric range: check the flows and temperatures entered</translation>
    </message>
    <message>
        <source>回路一(热侧)出口温度应高于回路二(冷侧)入口温度</source>
        <comment>kHotOutletBelowColdInlet</comment>
        <translation>The outlet temperature of circuit 1 (hot side) must be above the inlet temperature of circuit 2 (cold side)</translation>
    </message>
    <message>
        <source>回路二(冷侧)出口温度应低于回路一(热侧)入口温度</source>
        <comment>kColdOutletAboveHotInlet</comment>
        <translation>The outlet temperature of circuit 2 (cold side) must be below the inlet temperature of circuit 1 (hot side)</translation>
    </message>
    <message>
        <source>进出口温度交叉</source>
        <comment>kTemperatureCross</comment>
        <translation>Temperature cross</translation>
    </message>
    <message>
        <source>参数条件重叠</source>
        <comment>kConditionsOverlap</comment>
        <translation>The conditions overlap</translation>
    </message>
    <message>
        <source>参数条件仅限于5条</source>
        <comment>kConditionsLimit</comment>
        <translation>At most 5 conditions</translation>
    </message>
    <message>
        <source>请先进行热平衡</source>
        <comment>kBalanceFirst</comment>
        <translation>Close the heat balance first</translation>
    </message>
    <message>
        <source>串联台数和并联台数必须大于0</source>
        <comment>kUnitCountsPositive</comment>
        <translation>The units in series and in parallel must be more than 0</translation>
    </message>
    <message>
        <source>胶垫耐热上限为</source>
        <comment>kGasketTooWeakBegin</comment>
        <translation>The gasket&apos;s temperature limit is </translation>
    </message>
    <message>
        <source>度,不能满足该工况</source>
        <comment>kGasketTooWeakEnd</comment>
        <translation> °C: it does not meet this duty</translation>
    </message>
    <message>
        <source>请输入板片数</source>
        <comment>kEnterPlateCount</comment>
        <translation>Enter the plate count</translation>
    </message>
    <message>
        <source>请核对板片数</source>
        <comment>kCheckPlateCount</comment>
        <translation>Check the plate count</translation>
    </message>
    <message>
        <source>冷凝换热蒸气侧流程必须为1</source>
        <comment>kCondensingSidePassesOne</comment>
        <translation>A condensing duty needs 1 pass on the steam side</translation>
    </message>
    <message>
        <source>该板型采用混装，流程必须相等</source>
        <comment>kMixedPackPassesEqual</comment>
        <translation>This plate model is a mixed pack: the passes must be equal</translation>
    </message>
    <message>
        <source>板片总数不能合理分配</source>
        <comment>kTotalPlatesNotDistributable</comment>
        <translation>The total plate count cannot be divided up</translation>
    </message>
    <message>
        <source>各类板片数不可均为奇数</source>
        <comment>kClassCountsAllOdd</comment>
        <translation>The plate counts of the classes must not all be odd</translation>
    </message>
    <message>
        <source>低流阻类型板片数不能被回路一流程分配</source>
        <comment>kLowPlatesCircuit1</comment>
        <translation>The low-resistance plates cannot be divided over the passes of circuit 1</translation>
    </message>
    <message>
        <source>中流阻类型板片数不能被回路一流程分配</source>
        <comment>kMediumPlatesCircuit1</comment>
        <translation>The medium-resistance plates cannot be divided over the passes of circuit 1</translation>
    </message>
    <message>
        <source>高流阻类型板片数不能被回路一流程分配</source>
        <comment>kHighPlatesCircuit1</comment>
        <translation>The high-resistance plates cannot be divided over the passes of circuit 1</translation>
    </message>
    <message>
        <source>低流阻类型板片数不能被回路二流程分配</source>
        <comment>kLowPlatesCircuit2</comment>
        <translation>The low-resistance plates cannot be divided over the passes of circuit 2</translation>
    </message>
    <message>
        <source>中流阻类型板片数不能被回路二流程分配</source>
        <comment>kMediumPlatesCircuit2</comment>
        <translation>The medium-resistance plates cannot be divided over the passes of circuit 2</translation>
    </message>
    <message>
        <source>高流阻类型板片数不能被回路二流程分配</source>
        <comment>kHighPlatesCircuit2</comment>
        <translation>The high-resistance plates cannot be divided over the passes of circuit 2</translation>
    </message>
    <message>
        <source>尚不能完成其它形式的换热</source>
        <comment>kOtherArrangement</comment>
        <translation>Other arrangements cannot be rated yet</translation>
    </message>
    <message>
        <source>该类型自行修正</source>
        <comment>kCorrectionByUser</comment>
        <translation>Enter the correction factor for this arrangement</translation>
    </message>
    <message>
        <source>请选择板型</source>
        <comment>kSelectModel</comment>
        <translation>Choose a plate model</translation>
    </message>
    <message>
        <source>请选择板片材料</source>
        <comment>kSelectPlateMaterial</comment>
        <translation>Choose a plate material</translation>
    </message>
    <message>
        <source>请选择胶垫材料</source>
        <comment>kSelectGasketMaterial</comment>
        <translation>Choose a gasket material</translation>
    </message>
    <message>
        <source>请输入流程数</source>
        <comment>kEnterPasses</comment>
        <translation>Enter the number of passes</translation>
    </message>
    <message>
        <source>两程入口必须布置在夹紧板同侧且同在上端或同在下端,</source>
        <comment>kInletsSameSide</comment>
        <translation>Both inlets must be on the same side of the frame plate, both at the top or both at the bottom,</translation>
    </message>
    <message>
        <source>回路二壁温超出介质定性范围,粘度修正误差将会加大</source>
        <comment>kWallOutOfRange2</comment>
        <translation>The wall temperature of circuit 2 is outside the medium&apos;s range: the viscosity correction is less accurate</translation>
    </message>
    <message>
        <source>对数平均温差无效,请先完成热平衡</source>
        <comment>kNoTemperatureDifference</comment>
        <translation>The LMTD is not valid: close the heat balance first</translation>
    </message>
    <message>
        <source>板片数过少,无法构成流道</source>
        <comment>kTooFewPlates</comment>
        <translation>Too few plates to form a channel</translation>
    </message>
    <message>
        <source>板型参数不完整(流通面积、当量直径或接管直径为0),无法计算</source>
        <comment>kIncompletePlateData</comment>
        <translation>The plate model data are incomplete (flow area, equivalent diameter or port diameter is 0): cannot rate</translation>
    </message>
    <message>
        <source>介质物性参数无效(密度、粘度、导热系数、比热或流量为0),无法计算</source>
        <comment>kInvalidProperties</comment>
        <translation>The medium properties are not valid (density, viscosity, conductivity, specific heat or flow is 0): cannot rate</translation>
    </message>
    <message>
        <source>板片材料导热系数无效,无法计算壁面热阻</source>
        <comment>kInvalidPlateMaterial</comment>
        <translation>The plate material has no valid conductivity: the wall resistance cannot be found</translation>
    </message>
    <message>
        <source>冷凝段或过冷段温差无效,无法计算</source>
        <comment>kInvalidZones</comment>
        <translation>The temperature difference of the condensing or subcooling zone is not valid: cannot rate</translation>
    </message>
    <message>
        <source>壁温超出介质定性范围,外推粘度无效,无法进行粘度修正</source>
        <comment>kWallViscosityInvalid</comment>
        <translation>The wall temperature is outside the medium&apos;s range and the extrapolated viscosity is not valid: no viscosity correction</translation>
    </message>
    <message>
        <source>壁温迭代不收敛,无法完成校验</source>
        <comment>kWallIterationDiverges</comment>
        <translation>The wall temperature does not converge: the rating cannot be completed</translation>
    </message>
    <message>
        <source>各类板片均不足以构成一个流道,无法分配流量</source>
        <comment>kNoChannelsForFlow</comment>
        <translation>No plate class forms a channel: the flow cannot be divided</translation>
    </message>
    <message>
        <source>混装流量分配不收敛,无法完成校验</source>
        <comment>kFlowDistributionDiverges</comment>
        <translation>The flow division of the mixed pack does not converge: the rating cannot be completed</translation>
    </message>
    <message>
        <source>尚无温差修正系数,无法计算面积,请重新校验并确认修正系数</source>
        <comment>kNoCorrectionFactor</comment>
        <translation>There is no correction factor F yet, so the area cannot be found: rate again and confirm the factor</translation>
    </message>
    <message>
        <source>计算结果无效,请检查输入参数</source>
        <comment>kResultNotANumber</comment>
        <translation>The result is not valid: check the inputs</translation>
    </message>
    <message>
        <source>管中流速过高，请更换板型</source>
        <comment>kPortVelocityTooHigh</comment>
        <translation>The port velocity is too high: choose another plate model</translation>
    </message>
    <message>
        <source>该板型不能完成换热</source>
        <comment>kCannotCompleteDuty</comment>
        <translation>This plate model cannot do the duty</translation>
    </message>
    <message>
        <source>该板型不能满足该工况</source>
        <comment>kCannotMeetDuty</comment>
        <translation>This plate model does not meet the duty</translation>
    </message>
    <message>
        <source>回路二允许压力降须大于0,无法确定最少板片数</source>
        <comment>kDesignNoAllowedPressureDrop2</comment>
        <translation>The allowed pressure drop of circuit 2 must be more than 0 to find the fewest plates</translation>
    </message>
    <message>
        <source>流速搜索已无法推进,仍达不到允许压力降,无法确定最少板片数</source>
        <comment>kDesignVelocitySearchStalled</comment>
        <translation>The velocity search cannot go on and the allowed pressure drop is not reached: the fewest plates cannot be found</translation>
    </message>
    <message>
        <source>最多板片数超出可计算范围,无法完成设计</source>
        <comment>kDesignPlateLimitTooLarge</comment>
        <translation>The maximum plate count is beyond what can be computed: the design cannot be completed</translation>
    </message>
    <message>
        <source>候选板组各类板片均不足以构成一个流道,无法完成设计</source>
        <comment>kDesignNoChannels</comment>
        <translation>No plate class of the candidate pack forms a channel: the design cannot be completed</translation>
    </message>
    <message>
        <source>混装流量分配不收敛,无法完成设计</source>
        <comment>kDesignDistributionDiverges</comment>
        <translation>The flow division of the mixed pack does not converge: the design cannot be completed</translation>
    </message>
    <message>
        <source>设计搜索超出计算量上限,无法完成设计</source>
        <comment>kDesignTooMuchWork</comment>
        <translation>The design's search went beyond its work limit: the design cannot be completed</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <comment>kNotANumberMessage</comment>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>请输入一个整数。</source>
        <comment>kNotAnIntegerMessage</comment>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>警告</source>
        <comment>kWarningCaption</comment>
        <translation>Warning</translation>
    </message>
    <message>
        <source>找不到banpian数据库文件，请保证该文件和本程序在同一个目录中！</source>
        <comment>kMissingDatabaseMessage</comment>
        <translation>Cannot find the database file banpian: make sure it is in the same folder as this program!</translation>
    </message>
    <message>
        <source>找不到SQLite的Qt数据库驱动程序QSQLITE，加载数据源失败！</source>
        <comment>kMissingDriverMessage</comment>
        <translation>Cannot find the Qt database driver QSQLITE for SQLite: the data source could not be loaded!</translation>
    </message>
    <message>
        <source>无法建立板换数据库的个人副本%1：%2。本次只能查看板换数据，不能修改。</source>
        <comment>kUserCopyFailedMessage</comment>
        <translation>Cannot make your own copy %1 of the reference database: %2. This time the reference data can be looked at but not changed.</translation>
    </message>
    <message>
        <source>%1中有GBK无法表示的字符，无法保存</source>
        <comment>kProjectTextNotGbk</comment>
        <translation>%1 holds characters that GBK cannot represent: cannot save</translation>
    </message>
    <message>
        <source>%1过长，无法保存</source>
        <comment>kProjectTextTooLong</comment>
        <translation>%1 is too long: cannot save</translation>
    </message>
    <message>
        <source>项目文件已损坏或不完整，无法打开（文件在第%1项“%2”处提前结束）</source>
        <comment>kProjectEndsEarly</comment>
        <translation>The project file is damaged or incomplete and cannot be opened (it ends early at item %1 &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>项目文件已损坏或不完整，无法打开（第%1项“%2”的文字长度超出文件末尾）</source>
        <comment>kProjectTextPastEnd</comment>
        <translation>The project file is damaged or incomplete and cannot be opened (the text of item %1 &quot;%2&quot; runs past the end of the file)</translation>
    </message>
    <message>
        <source>项目文件已损坏，无法打开（第%1项“%2”的文字长度标记无效）</source>
        <comment>kProjectTextBadPrefix</comment>
        <translation>The project file is damaged and cannot be opened (the text length of item %1 &quot;%2&quot; is not valid)</translation>
    </message>
    <message>
        <source>项目文件已损坏，无法打开（第%1项“%2”不是有效的GBK文字）</source>
        <comment>kProjectTextNotValidGbk</comment>
        <translation>The project file is damaged and cannot be opened (item %1 &quot;%2&quot; is not valid GBK text)</translation>
    </message>
    <message>
        <source>无法保存项目文件“%1”：%2</source>
        <comment>kProjectCannotSave</comment>
        <translation>Cannot save the project file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法打开项目文件“%1”：%2</source>
        <comment>kProjectCannotOpen</comment>
        <translation>Cannot open the project file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>找不到date2数据库文件，请保证该文件和本程序在同一个目录中！</source>
        <comment>kTemplateMissingMessage</comment>
        <translation>Cannot find the template file date2: make sure it is in the same folder as this program!</translation>
    </message>
    <message>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>米(m)</source>
        <translation>metre (m)</translation>
    </message>
    <message>
        <source>英尺(ft)</source>
        <translation>foot (ft)</translation>
    </message>
    <message>
        <source>英寸(in)</source>
        <translation>inch (in)</translation>
    </message>
    <message>
        <source>面积</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>平方米(m^2)</source>
        <translation>square metre (m^2)</translation>
    </message>
    <message>
        <source>平方英尺(ft^2)</source>
        <translation>square foot (ft^2)</translation>
    </message>
    <message>
        <source>平方英寸(in^2)</source>
        <translation>square inch (in^2)</translation>
    </message>
    <message>
        <source>体积（容积）</source>
        <translation>Volume (capacity)</translation>
    </message>
    <message>
        <source>立方米(m^3)</source>
        <translation>cubic metre (m^3)</translation>
    </message>
    <message>
        <source>立方英尺(ft^3)</source>
        <translation>cubic foot (ft^3)</translation>
    </message>
    <message>
        <source>立方英寸(in^3)</source>
        <translation>cubic inch (in^3)</translation>
    </message>
    <message>
        <source>升(L)</source>
        <translation>litre (L)</translation>
    </message>
    <message>
        <source>英加仑(UKgal)</source>
        <translation>imperial gallon (UKgal)</translation>
    </message>
    <message>
        <source>美加仑(USgal)</source>
        <translation>US gallon (USgal)</translation>
    </message>
    <message>
        <source>质量</source>
        <translation>Mass</translation>
    </message>
    <message>
        <source>千克(kg)</source>
        <translation>kilogram (kg)</translation>
    </message>
    <message>
        <source>吨(t)</source>
        <translation>tonne (t)</translation>
    </message>
    <message>
        <source>磅(lb)</source>
        <translation>pound (lb)</translation>
    </message>
    <message>
        <source>英吨(ton)</source>
        <translation>long ton (ton)</translation>
    </message>
    <message>
        <source>力（重力）</source>
        <translation>Force (weight)</translation>
    </message>
    <message>
        <source>牛顿(N)</source>
        <translation>newton (N)</translation>
    </message>
    <message>
        <source>千克力(kgf)</source>
        <translation>kilogram-force (kgf)</translation>
    </message>
    <message>
        <source>磅力(lbf)</source>
        <translation>pound-force (lbf)</translation>
    </message>
    <message>
        <source>压力（压强、应力）</source>
        <translation>Pressure (stress)</translation>
    </message>
    <message>
        <source>帕斯卡(Pa)</source>
        <translation>pascal (Pa)</translation>
    </message>
    <message>
        <source>巴(bar)</source>
        <translation>bar (bar)</translation>
    </message>
    <message>
        <source>千克力每平方厘米(kgf/cm^2)</source>
        <translation>kilogram-force per square centimetre (kgf/cm^2)</translation>
    </message>
    <message>
        <source>毫米汞柱(mmHg)</source>
        <translation>millimetre of mercury (mmHg)</translation>
    </message>
    <message>
        <source>毫米水柱(mmH2O)</source>
        <translation>millimetre of water (mmH2O)</translation>
    </message>
    <message>
        <source>托(Torr)</source>
        <translation>torr (Torr)</translation>
    </message>
    <message>
        <source>工程大气压(at)</source>
        <translation>technical atmosphere (at)</translation>
    </message>
    <message>
        <source>标准大气压(atm)</source>
        <translation>standard atmosphere (atm)</translation>
    </message>
    <message>
        <source>磅力每平方英尺(lbf/ft^2)</source>
        <translation>pound-force per square foot (lbf/ft^2)</translation>
    </message>
    <message>
        <source>磅力每平方英寸(lbf/in^2)</source>
        <translation>pound-force per square inch (lbf/in^2)</translation>
    </message>
    <message>
        <source>能量（功、热）</source>
        <translation>Energy (work, heat)</translation>
    </message>
    <message>
        <source>焦耳(J)</source>
        <translation>joule (J)</translation>
    </message>
    <message>
        <source>千瓦.小时(kW.h)</source>
        <translation>kilowatt-hour (kW.h)</translation>
    </message>
    <message>
        <source>千克力米(kgf.m)</source>
        <translation>kilogram-force metre (kgf.m)</translation>
    </message>
    <message>
        <source>卡(cal)</source>
        <translation>calorie (cal)</translation>
    </message>
    <message>
        <source>英马力小时(hp.h)</source>
        <translation>horsepower-hour (hp.h)</translation>
    </message>
    <message>
        <source>英热单位(Btu)</source>
        <translation>British thermal unit (Btu)</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>瓦(W)</source>
        <translation>watt (W)</translation>
    </message>
    <message>
        <source>千克力米每秒(kgf.m/s)</source>
        <translation>kilogram-force metre per second (kgf.m/s)</translation>
    </message>
    <message>
        <source>马力(ch)</source>
        <translation>metric horsepower (ch)</translation>
    </message>
    <message>
        <source>英马力(hp)</source>
        <translation>horsepower (hp)</translation>
    </message>
    <message>
        <source>卡每秒(cal/s)</source>
        <translation>calorie per second (cal/s)</translation>
    </message>
    <message>
        <source>千卡每小时(kcal/h)</source>
        <translation>kilocalorie per hour (kcal/h)</translation>
    </message>
    <message>
        <source>英热单位每小时(Btu/h)</source>
        <translation>Btu per hour (Btu/h)</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>米每秒(m/s)</source>
        <translation>metre per second (m/s)</translation>
    </message>
    <message>
        <source>米每分(m/min)</source>
        <translation>metre per minute (m/min)</translation>
    </message>
    <message>
        <source>英尺每秒(ft/s)</source>
        <translation>foot per second (ft/s)</translation>
    </message>
    <message>
        <source>英寸每秒(in/s)</source>
        <translation>inch per second (in/s)</translation>
    </message>
    <message>
        <source>密度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>千克每立方米(kg/m^3)</source>
        <translation>kilogram per cubic metre (kg/m^3)</translation>
    </message>
    <message>
        <source>磅每立方英尺(lb/ft^3)</source>
        <translation>pound per cubic foot (lb/ft^3)</translation>
    </message>
    <message>
        <source>磅每立方英寸(lb/in^3)</source>
        <translation>pound per cubic inch (lb/in^3)</translation>
    </message>
    <message>
        <source>质量流率</source>
        <translation>Mass flow rate</translation>
    </message>
    <message>
        <source>千克每秒(kg/s)</source>
        <translation>kilogram per second (kg/s)</translation>
    </message>
    <message>
        <source>磅每秒(lb/s)</source>
        <translation>pound per second (lb/s)</translation>
    </message>
    <message>
        <source>磅每小时(lb/h)</source>
        <translation>pound per hour (lb/h)</translation>
    </message>
    <message>
        <source>体积流率</source>
        <translation>Volume flow rate</translation>
    </message>
    <message>
        <source>立方米每秒(m^3/s)</source>
        <translation>cubic metre per second (m^3/s)</translation>
    </message>
    <message>
        <source>升每秒(L/s)</source>
        <translation>litre per second (L/s)</translation>
    </message>
    <message>
        <source>立方英尺每秒(ft^3/s)</source>
        <translation>cubic foot per second (ft^3/s)</translation>
    </message>
    <message>
        <source>立方英寸每小时(in^3/h)</source>
        <translation>cubic inch per hour (in^3/h)</translation>
    </message>
    <message>
        <source>比热容（比熵）</source>
        <translation>Specific heat (specific entropy)</translation>
    </message>
    <message>
        <source>焦耳每千克开尔文(J/(kg.K))</source>
        <translation>joule per kilogram kelvin (J/(kg.K))</translation>
    </message>
    <message>
        <source>千卡每千克开尔文(kcal/(kg.K))</source>
        <translation>kilocalorie per kilogram kelvin (kcal/(kg.K))</translation>
    </message>
    <message>
        <source>英热单位每磅华氏度(Btu/(lb.F))</source>
        <translation>Btu per pound degree Fahrenheit (Btu/(lb.F))</translation>
    </message>
    <message>
        <source>动力粘度</source>
        <translation>Dynamic viscosity</translation>
    </message>
    <message>
        <source>帕斯卡秒(Pa.s)</source>
        <translation>pascal second (Pa.s)</translation>
    </message>
    <message>
        <source>泊(P)</source>
        <translation>poise (P)</translation>
    </message>
    <message>
        <source>厘泊(cP)</source>
        <translation>centipoise (cP)</translation>
    </message>
    <message>
        <source>千克力秒每平方米(kgf.s/m^2)</source>
        <translation>kilogram-force second per square metre (kgf.s/m^2)</translation>
    </message>
    <message>
        <source>磅力秒每平方英尺(lbf.s/ft^2)</source>
        <translation>pound-force second per square foot (lbf.s/ft^2)</translation>
    </message>
    <message>
        <source>磅力秒每平方英寸(lbf.s/in^2)</source>
        <translation>pound-force second per square inch (lbf.s/in^2)</translation>
    </message>
    <message>
        <source>运动粘度（热扩散率）</source>
        <translation>Kinematic viscosity (thermal diffusivity)</translation>
    </message>
    <message>
        <source>平方米每秒(m^2/s)</source>
        <translation>square metre per second (m^2/s)</translation>
    </message>
    <message>
        <source>斯托克斯(St)</source>
        <translation>stokes (St)</translation>
    </message>
    <message>
        <source>厘斯托克斯(cSt)</source>
        <translation>centistokes (cSt)</translation>
    </message>
    <message>
        <source>平方英尺每秒(ft^2/s)</source>
        <translation>square foot per second (ft^2/s)</translation>
    </message>
    <message>
        <source>平方英寸每秒(in^2/s)</source>
        <translation>square inch per second (in^2/s)</translation>
    </message>
    <message>
        <source>比能</source>
        <translation>Specific energy</translation>
    </message>
    <message>
        <source>焦耳每千克(J/kg)</source>
        <translation>joule per kilogram (J/kg)</translation>
    </message>
    <message>
        <source>千卡每千克(kcal/kg)</source>
        <translation>kilocalorie per kilogram (kcal/kg)</translation>
    </message>
    <message>
        <source>英热单位每磅(Btu/lb)</source>
        <translation>Btu per pound (Btu/lb)</translation>
    </message>
    <message>
        <source>传热系数</source>
        <translation>Heat transfer coefficient</translation>
    </message>
    <message>
        <source>瓦特每平方米开尔文(W/(m^2.K))</source>
        <translation>watt per square metre kelvin (W/(m^2.K))</translation>
    </message>
    <message>
        <source>卡每平方厘米秒开尔文(cal/(cm^2.s.K))</source>
        <translation>calorie per square centimetre second kelvin (cal/(cm^2.s.K))</translation>
    </message>
    <message>
        <source>千卡每平方米小时开尔文(kcal/(m^2.h.K))</source>
        <translation>kilocalorie per square metre hour kelvin (kcal/(m^2.h.K))</translation>
    </message>
    <message>
        <source>英热单位每平方英尺小时华氏度(Btu/(ft^2.h.F))</source>
        <translation>Btu per square foot hour degree Fahrenheit (Btu/(ft^2.h.F))</translation>
    </message>
    <message>
        <source>热导率</source>
        <translation>Thermal conductivity</translation>
    </message>
    <message>
        <source>瓦特每米开尔文(W/(m.K))</source>
        <translation>watt per metre kelvin (W/(m.K))</translation>
    </message>
    <message>
        <source>卡每厘米秒开尔文(cal/(cm.s.K))</source>
        <translation>calorie per centimetre second kelvin (cal/(cm.s.K))</translation>
    </message>
    <message>
        <source>千卡每米小时开尔文(kcal/(m.h.K))</source>
        <translation>kilocalorie per metre hour kelvin (kcal/(m.h.K))</translation>
    </message>
    <message>
        <source>英热单位每英尺小时华氏度(Btu/(ft.h.F))</source>
        <translation>Btu per foot hour degree Fahrenheit (Btu/(ft.h.F))</translation>
    </message>
    <message>
        <source>厂房</source>
        <translation>Factory building</translation>
    </message>
    <message>
        <source>大礼堂、体育馆</source>
        <translation>Assembly hall, sports hall</translation>
    </message>
    <message>
        <source>影剧院</source>
        <translation>Cinema, theatre</translation>
    </message>
    <message>
        <source>食堂、餐厅</source>
        <translation>Canteen, restaurant</translation>
    </message>
    <message>
        <source>商店</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>图书馆</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>旅馆</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <source>医院、幼儿园</source>
        <translation>Hospital, kindergarten</translation>
    </message>
    <message>
        <source>办公楼、教室</source>
        <translation>Office, classroom</translation>
    </message>
    <message>
        <source>单层住宅</source>
        <translation>Single-storey house</translation>
    </message>
    <message>
        <source>民用住宅</source>
        <translation>Residential building</translation>
    </message>
    <message>
        <source>Ⅰ、双支撑框架式</source>
        <translation>I. Two-column frame</translation>
    </message>
    <message>
        <source>Ⅱ、带中间隔板双支撑框架式</source>
        <translation>II. Two-column frame with intermediate plate</translation>
    </message>
    <message>
        <source>Ⅲ、带中间隔板三支撑框架式</source>
        <translation>III. Three-column frame with intermediate plate</translation>
    </message>
    <message>
        <source>Ⅳ、悬挂式</source>
        <translation>IV. Suspended frame</translation>
    </message>
    <message>
        <source>Ⅴ、顶杆式</source>
        <translation>V. Top-bar frame</translation>
    </message>
    <message>
        <source>Ⅵ、带中间隔板顶杆式</source>
        <translation>VI. Top-bar frame with intermediate plate</translation>
    </message>
    <message>
        <source>Ⅶ、活动板压紧落地式</source>
        <translation>VII. Floor-standing frame, movable pressure plate</translation>
    </message>
    <message>
        <source>Ⅰ</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Ⅱ</source>
        <translation>II</translation>
    </message>
    <message>
        <source>Ⅲ</source>
        <translation>III</translation>
    </message>
    <message>
        <source>Ⅳ</source>
        <translation>IV</translation>
    </message>
    <message>
        <source>Ⅴ</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Ⅵ</source>
        <translation>VI</translation>
    </message>
    <message>
        <source>Ⅶ</source>
        <translation>VII</translation>
    </message>
    <message>
        <source>回路一介质</source>
        <translation>medium of circuit 1</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>client</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>project</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>document number</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>date</translation>
    </message>
    <message>
        <source>设计人</source>
        <translation>designer</translation>
    </message>
    <message>
        <source>回路二介质</source>
        <translation>medium of circuit 2</translation>
    </message>
    <message>
        <source>回路一总流量</source>
        <translation>total flow of circuit 1</translation>
    </message>
    <message>
        <source>回路二总流量</source>
        <translation>total flow of circuit 2</translation>
    </message>
    <message>
        <source>回路一单台流量</source>
        <translation>flow per unit of circuit 1</translation>
    </message>
    <message>
        <source>回路二单台流量</source>
        <translation>flow per unit of circuit 2</translation>
    </message>
    <message>
        <source>回路一进口温度</source>
        <translation>inlet temperature of circuit 1</translation>
    </message>
    <message>
        <source>回路二进口温度</source>
        <translation>inlet temperature of circuit 2</translation>
    </message>
    <message>
        <source>回路一出口温度</source>
        <translation>outlet temperature of circuit 1</translation>
    </message>
    <message>
        <source>回路二出口温度</source>
        <translation>outlet temperature of circuit 2</translation>
    </message>
    <message>
        <source>回路一液相密度</source>
        <translation>liquid density of circuit 1</translation>
    </message>
    <message>
        <source>回路一气相密度</source>
        <translation>vapour density of circuit 1</translation>
    </message>
    <message>
        <source>回路二液相密度</source>
        <translation>liquid density of circuit 2</translation>
    </message>
    <message>
        <source>回路二气相密度</source>
        <translation>vapour density of circuit 2</translation>
    </message>
    <message>
        <source>回路一液相比热</source>
        <translation>liquid specific heat of circuit 1</translation>
    </message>
    <message>
        <source>回路一气相比热</source>
        <translation>vapour specific heat of circuit 1</translation>
    </message>
    <message>
        <source>回路二液相比热</source>
        <translation>liquid specific heat of circuit 2</translation>
    </message>
    <message>
        <source>回路二气相比热</source>
        <translation>vapour specific heat of circuit 2</translation>
    </message>
    <message>
        <source>回路一液相导热系数</source>
        <translation>liquid conductivity of circuit 1</translation>
    </message>
    <message>
        <source>回路一气相导热系数</source>
        <translation>vapour conductivity of circuit 1</translation>
    </message>
    <message>
        <source>回路二液相导热系数</source>
        <translation>liquid conductivity of circuit 2</translation>
    </message>
    <message>
        <source>回路二气相导热系数</source>
        <translation>vapour conductivity of circuit 2</translation>
    </message>
    <message>
        <source>回路一液相动力粘度</source>
        <translation>liquid viscosity of circuit 1</translation>
    </message>
    <message>
        <source>回路一气相动力粘度</source>
        <translation>vapour viscosity of circuit 1</translation>
    </message>
    <message>
        <source>回路二液相动力粘度</source>
        <translation>liquid viscosity of circuit 2</translation>
    </message>
    <message>
        <source>回路二气相动力粘度</source>
        <translation>vapour viscosity of circuit 2</translation>
    </message>
    <message>
        <source>回路一污垢系数</source>
        <translation>fouling factor of circuit 1</translation>
    </message>
    <message>
        <source>回路二污垢系数</source>
        <translation>fouling factor of circuit 2</translation>
    </message>
    <message>
        <source>回路一汽化潜热</source>
        <translation>latent heat of circuit 1</translation>
    </message>
    <message>
        <source>回路一压力降</source>
        <translation>pressure drop of circuit 1</translation>
    </message>
    <message>
        <source>回路二压力降</source>
        <translation>pressure drop of circuit 2</translation>
    </message>
    <message>
        <source>回路一设计压力</source>
        <translation>design pressure of circuit 1</translation>
    </message>
    <message>
        <source>回路二设计压力</source>
        <translation>design pressure of circuit 2</translation>
    </message>
    <message>
        <source>设计温度</source>
        <translation>design temperature</translation>
    </message>
    <message>
        <source>总热负荷</source>
        <translation>total heat load</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>model</translation>
    </message>
    <message>
        <source>提供面积</source>
        <translation>area provided</translation>
    </message>
    <message>
        <source>并联台数</source>
        <translation>units in parallel</translation>
    </message>
    <message>
        <source>串联台数</source>
        <translation>units in series</translation>
    </message>
    <message>
        <source>回路一流程</source>
        <translation>passes of circuit 1</translation>
    </message>
    <message>
        <source>回路二流程</source>
        <translation>passes of circuit 2</translation>
    </message>
    <message>
        <source>回路一板间流速</source>
        <translation>channel velocity of circuit 1</translation>
    </message>
    <message>
        <source>回路二板间流速</source>
        <translation>channel velocity of circuit 2</translation>
    </message>
    <message>
        <source>回路一管中流速</source>
        <translation>port velocity of circuit 1</translation>
    </message>
    <message>
        <source>回路二管中流速</source>
        <translation>port velocity of circuit 2</translation>
    </message>
    <message>
        <source>单板面积</source>
        <translation>area per plate</translation>
    </message>
    <message>
        <source>中板片数</source>
        <translation>mid-resistance plates</translation>
    </message>
    <message>
        <source>高板片数</source>
        <translation>high-resistance plates</translation>
    </message>
    <message>
        <source>低板片数</source>
        <translation>low-resistance plates</translation>
    </message>
    <message>
        <source>板片厚度</source>
        <translation>plate thickness</translation>
    </message>
    <message>
        <source>洁净传热系数</source>
        <translation>clean heat transfer coefficient</translation>
    </message>
    <message>
        <source>污垢传热系数</source>
        <translation>fouled heat transfer coefficient</translation>
    </message>
    <message>
        <source>对数平均温差(修正)</source>
        <translation>LMTD (corrected)</translation>
    </message>
    <message>
        <source>板片材料</source>
        <translation>plate material</translation>
    </message>
    <message>
        <source>垫片材料</source>
        <translation>gasket material</translation>
    </message>
    <message>
        <source>回路一接口直径</source>
        <translation>port diameter of circuit 1</translation>
    </message>
    <message>
        <source>回路二接口直径</source>
        <translation>port diameter of circuit 2</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>remarks</translation>
    </message>
    <message>
        <source>项目文件已损坏，无法打开（第%1项“%2”的文字长度超出项目文件的长度上限）</source>
        <comment>kProjectTooLarge</comment>
        <translation>The project file is damaged and cannot be opened (the text length of item %1 &quot;%2&quot; exceeds what a project file can hold)</translation>
    </message>
    <message>
        <source>板型</source>
        <comment>kImplausiblePlateDataBegin</comment>
        <translation>The data of plate model </translation>
    </message>
    <message>
        <source>的参数</source>
        <comment>kImplausiblePlateDataMiddle</comment>
        <translation>: the value of </translation>
    </message>
    <message>
        <source>不是有效数值或超出板片可能的范围,无法计算</source>
        <comment>kImplausiblePlateDataEnd</comment>
        <translation> is not a valid number or beyond what a plate can have: cannot rate</translation>
    </message>
    <message>
        <source>单道流通面积</source>
        <translation>channel flow area</translation>
    </message>
    <message>
        <source>当量直径</source>
        <translation>equivalent diameter</translation>
    </message>
    <message>
        <source>接管直径1</source>
        <translation>port diameter 1</translation>
    </message>
    <message>
        <source>接管直径2</source>
        <translation>port diameter 2</translation>
    </message>
    <message>
        <source>最多板片数</source>
        <translation>max. plates</translation>
    </message>
    <message>
        <source>胶垫线展开长度</source>
        <translation>gasket length</translation>
    </message>
    <message>
        <source>承压面积</source>
        <translation>pressure-bearing area</translation>
    </message>
    <message>
        <source>板片长度</source>
        <translation>plate length</translation>
    </message>
    <message>
        <source>板片宽度</source>
        <translation>plate width</translation>
    </message>
    <message>
        <source>胶垫公称宽度</source>
        <translation>gasket nominal width</translation>
    </message>
</context>
</TS>
